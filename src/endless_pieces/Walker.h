#pragma once
// Walker: one walking member of a WalkerGroup. Every contact on a member counts a hit on all the
// others, whatever touched it; only the ball or the companion break members (the contact rule).
// A member walks sideways and wraps around 30 units at x = ±8.
#include <vector>

#include "endless_pieces/EndlessObstacle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

namespace upshot {

class Walker : public EndlessObstacle {
    UPSHOT_COMPONENT(Walker, EndlessObstacle)
public:
    Ref<Transform> parentTrans;        ///< the group
    std::vector<Ref<Walker>> members;  ///< every member of the group, this one included
    float speed = 1;                   ///< units/s along its own negative x axis
    bool left = true;                  ///< the group is not mirrored (local x scale exactly 1)

    void Init() override;
    void Death() override;
    /// The base contact handler on this member.
    void OnHit(Collider2D* collider);
    /// Wraps 30 units right (`toRight`) or left.
    void ChangeTrans(bool toRight);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Move();
    void TakeGroupHit(Collider2D* toucher);
};

}  // namespace upshot
