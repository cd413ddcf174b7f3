#pragma once
// The ball and its public state, read and written by obstacles, props and the menus.
#include "platform/scene/Component.h"

namespace upshot {

class PlayerBall : public Component {
    UPSHOT_COMPONENT(PlayerBall, Component)
public:
    bool isHardModeSpeed = false;  ///< hard mode: sped up to at least 14 units/s while moving
    bool IsFailed = false;
    bool block = false;            ///< presses are ignored while set (rocket dash)
};

}  // namespace upshot
