#pragma once
// TLQ: the reverser pad. The ball that takes it goes back the way it came sideways and always
// leaves upwards, at the same speed.
#include "obstacles_level/BaseProp.h"

namespace upshot {

class TLQ : public BaseProp {
    UPSHOT_COMPONENT(TLQ, BaseProp)
public:
    /// Velocity (x, y) becomes (−x, |y|), units/s.
    void Skill() override;
};

}  // namespace upshot
