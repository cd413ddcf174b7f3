#pragma once
// SYXX: the next obstacle the ball touches breaks at once.
#include "obstacles_pooled/Prop.h"

namespace upshot {

class SYXX : public Prop {
    UPSHOT_COMPONENT(SYXX, Prop)
public:
    void Init() override;
    /// the next obstacle the ball touches breaks at once.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
