#pragma once
// A hint that has done its work once the player has launched the ball a few times in this run:
// its pictures and texts fade out for the rest of the run. Only their alpha changes, never the
// object, so the rule that shows or removes the hint keeps the last word.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace upshot {

class FadesAfterLaunches : public Component {
    UPSHOT_COMPONENT(FadesAfterLaunches, Component)
public:
    int launches = 3;       ///< launches in this run before the hint fades
    float fadeSeconds = 1;  ///< real s of the fade
    int launched = 0;       ///< launches seen so far

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBallLaunched();
};

}  // namespace upshot
