#pragma once
// BoostPad: the boost. The ball that takes it is invincible for 3 s and shoots straight up: its
// sideways motion is dropped and `strength` is added to its upward speed.
#include "story_pieces/Pickup.h"

namespace upshot {

class BoostPad : public Pickup {
    UPSHOT_COMPONENT(BoostPad, Pickup)
public:
    /// A boost of 8 units/s.
    BoostPad();
    /// Invincible for 3 s of game time, then velocity (x, y) becomes (0, y + strength), units/s.
    void Skill() override;

private:
    int strength;  ///< units/s added to the ball's upward speed
};

}  // namespace upshot
