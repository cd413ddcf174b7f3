#pragma once
// DXJXSP: a small three-contact level obstacle, pooled. Released by a DEGPZBT it lives 2 s and
// gives no energy when broken; its Death hands it back to its pool instead of destroying it.
#include "obstacles_level/BaseObstacle.h"

namespace upshot {

class DXJXSP : public BaseObstacle {
    UPSHOT_COMPONENT(DXJXSP, BaseObstacle)
public:
    bool is2Second = false;  ///< released by a DEGPZBT: back in the pool after 2 s, no energy

    /// The base Init, then a required count of 3 contacts.
    void Init() override;
    /// Marks it short-lived and schedules its Death 2 s from now.
    void Is2Second();
    /// Back to its pool (it is not destroyed).
    void Death() override;
    /// The base rule; a short-lived one's break ends after the explosion.
    void OnTriggerEnter2D(Collider2D* other) override;

};

}  // namespace upshot
