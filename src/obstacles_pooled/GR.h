#pragma once
// GR: the companion for the rest of the level.
#include "obstacles_pooled/Prop.h"

namespace upshot {

class GR : public Prop {
    UPSHOT_COMPONENT(GR, Prop)
public:
    void Init() override;
    /// the companion for the rest of the level.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
