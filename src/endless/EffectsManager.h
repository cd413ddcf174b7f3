#pragma once
// Keeps the effects holder on the ball.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class EffectsManager : public Component {
    UPSHOT_COMPONENT(EffectsManager, Component)
public:
    Ref<Transform> playerTrans;  ///< the ball

protected:
    void Update() override;
};

}  // namespace upshot
