#pragma once
// CompanionProp: the companion for the rest of the level.
#include "endless_pieces/Prop.h"

namespace upshot {

class CompanionProp : public Prop {
    UPSHOT_COMPONENT(CompanionProp, Prop)
public:
    void Init() override;
    /// the companion for the rest of the level.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
