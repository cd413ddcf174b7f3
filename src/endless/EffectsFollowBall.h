#pragma once
// Keeps the effects holder on the ball.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class EffectsFollowBall : public Component {
    UPSHOT_COMPONENT(EffectsFollowBall, Component)
public:
    Ref<Transform> playerTrans;  ///< the ball

protected:
    void Update() override;
};

}  // namespace upshot
