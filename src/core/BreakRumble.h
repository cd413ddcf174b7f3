#pragma once
// A break felt in the hands: each break rumbles the gamepad (and vibrates a phone in the page) a
// little harder the quicker the breaks come; the boss's death rumbles long and hard. The player's
// "vibration" switch turns it all off. Where the host has no motor (headless, no pad, a desktop
// browser) nothing happens.
#include "platform/scene/Component.h"

namespace upshot {

class BreakRumble : public Component {
    UPSHOT_COMPONENT(BreakRumble, Component)
public:
    float strength = 0.35f;       ///< 0..1, a single break
    float streakStrength = 0.1f;  ///< added for each break of a quick run of them
    float seconds = 0.06f;        ///< how long a break rumbles
    float bossStrength = 1.0f;
    float bossSeconds = 0.35f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnObstacleBroken(int streak);
    void OnBossDeath();
};

}  // namespace upshot
