#include "pieces/BreakFeel.h"

#include <algorithm>
#include <string>

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/PlayerSettings.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {
int streak_ = 0;
double lastBreak_ = 0;  // real s (Time::realtimeAsDouble) of the last break
}  // namespace

void BreakFeel::Felt() {
    const double now = Time::realtimeAsDouble();
    // A clock that went back is a new world (a test, a fresh session): the run starts over.
    const bool quick = streak_ > 0 && now >= lastBreak_ && now - lastBreak_ <= kStreakSeconds;
    streak_ = quick ? streak_ + 1 : 1;
    lastBreak_ = now;
    // Held only in play at its normal pace: an aim's slow motion or a pause already stand still.
    if (!PlayerSettings::ReducedMotion() && Time::timeScale() == 1)
        Application::HoldPicture(kHoldSeconds);
    if (AudioMgr* audio = AudioMgr::Instance())
        audio->SetSound("Break" + std::to_string(std::min(streak_, kChimeSteps)), true);
    EventHandler::ObstacleBroken.Raise(streak_);
}

int BreakFeel::streak() { return streak_; }

}  // namespace upshot
