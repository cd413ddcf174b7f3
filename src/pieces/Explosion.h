#pragma once
// One hit explosion: it times its own life and hands itself back to its pool when the time is up.
#include <functional>

#include "platform/scene/Component.h"

namespace upshot {

class Explosion : public Component {
    UPSHOT_COMPONENT(Explosion, Component)
public:
    void SetDeactivateAction(std::function<void(Explosion*)> deactivateAction) {
        deactivateAction_ = std::move(deactivateAction);
    }

protected:
    void Update() override;

private:
    friend struct ExplosionFields;
    float lifeTimeAfterLanding = 1;  ///< s of game time one use lasts
    float deactivateTimer = 0;
    std::function<void(Explosion*)> deactivateAction_;
};

}  // namespace upshot
