#pragma once
// XXJXSP: a level obstacle with the shared contact rule; one contact breaks it.
#include "obstacles_level/BaseObstacle.h"

namespace upshot {

class XXJXSP : public BaseObstacle {
    UPSHOT_COMPONENT(XXJXSP, BaseObstacle)
public:
    /// The base Init, then a required count of 1 contact.
    void Init() override;
};

}  // namespace upshot
