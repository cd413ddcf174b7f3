#pragma once
// SpaceM: the rocket dash (half the time a boost up, else a failure costing energy).
#include "obstacles_pooled/Prop.h"

namespace upshot {

class SpaceM : public Prop {
    UPSHOT_COMPONENT(SpaceM, Prop)
public:
    void Init() override;
    /// the rocket dash (half the time a boost up, else a failure costing energy).
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
