#pragma once
// DEGPZ: a level obstacle that keeps the count the scene gives it. A DEGPZBT may hold one as its
// companion and removes it from its own fourth contact on.
#include "obstacles_level/BaseObstacle.h"

namespace upshot {

class DEGPZ : public BaseObstacle {
    UPSHOT_COMPONENT(DEGPZ, BaseObstacle)
public:
    /// The base Death: the object is destroyed.
    void Death() override;
};

}  // namespace upshot
