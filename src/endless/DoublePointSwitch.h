#pragma once
// The double-points power-up: when a boss is announced the indicator lights up for `duration`
// seconds, so the points of the fight count double; the ball's death puts it out.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class DoublePointSwitch : public Component {
    UPSHOT_COMPONENT(DoublePointSwitch, Component)
public:
    Ref<GameObject> indicator;  ///< the double-points indicator the score keeper reads
    float duration = 12;        ///< seconds the indicator stays on after a boss is announced
    float timeLeft = 0;         ///< seconds until it goes out

    void SwitchOn();   ///< lights the indicator for `duration` seconds
    void SwitchOff();  ///< puts it out now

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace upshot
