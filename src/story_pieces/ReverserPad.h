#pragma once
// ReverserPad: the reverser pad. The ball that takes it goes back the way it came sideways and
// always leaves upwards, at the same speed.
#include "story_pieces/Pickup.h"

namespace upshot {

class ReverserPad : public Pickup {
    UPSHOT_COMPONENT(ReverserPad, Pickup)
public:
    /// Velocity (x, y) becomes (−x, |y|), units/s.
    void Skill() override;
};

}  // namespace upshot
