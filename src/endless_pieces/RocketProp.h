#pragma once
// RocketProp: the rocket dash (half the time a boost up, else a failure costing energy).
#include "endless_pieces/Prop.h"

namespace upshot {

class RocketProp : public Prop {
    UPSHOT_COMPONENT(RocketProp, Prop)
public:
    void Init() override;
    /// the rocket dash (half the time a boost up, else a failure costing energy).
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
