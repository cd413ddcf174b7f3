#pragma once
// YSSP: a level obstacle with the shared contact rule; the first contact throws the ball back,
// the second breaks it.
#include "obstacles_level/BaseObstacle.h"

namespace upshot {

class YSSP : public BaseObstacle {
    UPSHOT_COMPONENT(YSSP, BaseObstacle)
public:
    /// The base Init, then a required count of 2 contacts.
    void Init() override;
};

}  // namespace upshot
