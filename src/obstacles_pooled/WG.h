#pragma once
// WG: double damage for 10 s.
#include "obstacles_pooled/Prop.h"

namespace upshot {

class WG : public Prop {
    UPSHOT_COMPONENT(WG, Prop)
public:
    void Init() override;
    /// double damage for 10 s.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
