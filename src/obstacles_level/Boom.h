#pragma once
// One hit explosion: it times its own life and hands itself back to its pool when the time is up.
#include <functional>

#include "platform/scene/Component.h"

namespace upshot {

class Boom : public Component {
    UPSHOT_COMPONENT(Boom, Component)
public:
    void SetDeactivateAction(std::function<void(Boom*)> deactivateAction) { deactivateAction_ = std::move(deactivateAction); }

protected:
    void Update() override;

private:
    friend struct BoomFields;
    float lifeTimeAfterLanding = 1;  ///< s of game time one use lasts
    float deactivateTimer = 0;
    std::function<void(Boom*)> deactivateAction_;
};

}  // namespace upshot
