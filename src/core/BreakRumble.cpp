/*
 * Turns two game events into motor rumbles, subscribed only while the component is enabled. Both
 * handlers read the vibration switch when the event arrives, so a changed setting counts from the
 * next one.
 */
#include "core/BreakRumble.h"

#include <algorithm>

#include "core/EventHandler.h"
#include "core/PlayerSettings.h"
#include "platform/scene/Application.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(BreakRumble) {
    t.Field("strength", &BreakRumble::strength);
    t.Field("streakStrength", &BreakRumble::streakStrength);
    t.Field("seconds", &BreakRumble::seconds);
    t.Field("bossStrength", &BreakRumble::bossStrength);
    t.Field("bossSeconds", &BreakRumble::bossSeconds);
}

void BreakRumble::OnEnable() {
    EventHandler::ObstacleBroken.Subscribe(this, &BreakRumble::OnObstacleBroken);
    EventHandler::BossDeath.Subscribe(this, &BreakRumble::OnBossDeath);
}

void BreakRumble::OnDisable() {
    EventHandler::ObstacleBroken.Unsubscribe(this, &BreakRumble::OnObstacleBroken);
    EventHandler::BossDeath.Unsubscribe(this, &BreakRumble::OnBossDeath);
}

// The first break of a run of them has streak 1.
void BreakRumble::OnObstacleBroken(int streak) {
    if (!PlayerSettings::Switch(PlayerSettings::kVibration)) return;
    // Streak 1 adds nothing, and the max keeps a streak of 0 from weakening the rumble. With the
    // default fields streak 4 gives 0.35 + 0.3 = 0.65; from streak 8 the sum passes 1 and is
    // capped.
    const float harder = streakStrength * static_cast<float>(std::max(streak - 1, 0));
    Application::Rumble(std::min(strength + harder, 1.0f), seconds);
}

void BreakRumble::OnBossDeath() {
    if (!PlayerSettings::Switch(PlayerSettings::kVibration)) return;
    Application::Rumble(bossStrength, bossSeconds);
}

}  // namespace upshot
