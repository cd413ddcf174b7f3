#include "OpeningCutscene.h"

#include <cmath>

#include "Easing.h"

namespace upshot {
namespace {
constexpr double kSeconds = 9.0;

// The star's fall and landing.
constexpr double kFallStart = 0.5, kFallEnd = 2.3;
const Vector2 kFallFrom{110, 3190};
const Vector2 kStarRest{440, StoryWorld::kLedgeTop + 22};

// The camera: the sky first, then down the shaft to the ball, then up with it.
constexpr float kSkyView = 2650, kFloorView = 350, kClimbView = 1250;
constexpr double kPanStart = 3.4, kPanEnd = 5.2;

// The ball: looks up, crouches, launches.
const Vector2 kBallStart{270, StoryWorld::kFloorTop + StoryWorld::kBallRadius};
constexpr double kLookUp = 5.3, kAimStart = 6.3, kLaunch = 6.9;
constexpr float kClimbHeight = 1500;

constexpr double kFadeIn = 0.6, kFadeOutStart = 8.4;
const Color kTrailColor{1.0f, 0.75f, 0.4f};
}  // namespace

ClipFormat OpeningCutscene::Format() const { return ClipFormat::Story(kSeconds); }

void OpeningCutscene::Draw(double seconds, Canvas& canvas) {
    StoryMoment moment;
    AddCamera(seconds, moment);
    AddStar(seconds, moment);
    AddBall(seconds, moment);
    moment.brightness = ease::Window(seconds, 0, kFadeIn, kFadeOutStart, kSeconds);
    world_.Draw(moment, seconds, canvas);
}

// Sideways it slows down, downwards it speeds up: the star curves in from the top left corner.
Vector2 OpeningCutscene::FallingStarAt(double seconds) {
    const float p = ease::Ramp(seconds, kFallStart, kFallEnd);
    return {Lerp(kFallFrom.x, kStarRest.x, ease::Out(p)),
            Lerp(kFallFrom.y, kStarRest.y, std::pow(p, 1.6f))};
}

void OpeningCutscene::AddStar(double t, StoryMoment& m) const {
    m.star = FallingStarAt(t);
    m.starSpin = static_cast<float>(ease::Out(ease::Ramp(t, kFallStart, kFallEnd)) * 400.0);
    // After the landing its light fades to a weak glimmer.
    m.starGlow = 1.0f - 0.7f * ease::InOut(ease::Ramp(t, kFallEnd + 0.1, kFallEnd + 1.0));
    m.starGlow += 0.05f * std::sin(static_cast<float>(t) * 5.0f);
    m.starSize = 1.0f - 0.15f * ease::Ramp(t, kFallEnd, kFallEnd + 1.0);
    if (t > kFallStart && t < kFallEnd + 0.3) {
        for (int k = 1; k <= 16; ++k) {
            const double past = t - k * 0.03;
            if (past < kFallStart) break;
            const float fade = 1.0f - k / 17.0f;
            const float gone = 1.0f - ease::Ramp(t, kFallEnd, kFallEnd + 0.3);
            m.sparkles.push_back(
                {FallingStarAt(past), 10 + 28 * fade, kTrailColor, 0.55f * fade * gone});
        }
    }
    // The landing flashes and rings out.
    const float burst = ease::Ramp(t, kFallEnd, kFallEnd + 0.7);
    if (burst > 0 && burst < 1)
        m.sparkles.push_back(
            {kStarRest, 40 + 260 * ease::Out(burst), kTrailColor, 0.9f * (1 - burst)});
}

Vector2 OpeningCutscene::BallAt(double seconds) {
    const float rise = ease::Out(ease::Ramp(seconds, kLaunch, kSeconds - 0.2));
    return kBallStart + Vector2{0, kClimbHeight * rise};
}

void OpeningCutscene::AddBall(double t, StoryMoment& m) const {
    m.ball = BallAt(t);
    // Eyes first on the floor, then up towards the light.
    const float up = ease::InOut(ease::Ramp(t, kLookUp, kLookUp + 0.35));
    m.ballLook = {0.15f * (1 - up), Lerp(-0.5f, 1.0f, up)};
    // A little hop of surprise when it sees the glimmer, a crouch before the launch, a stretch in
    // flight.
    const float hop = std::sin(kPi * ease::Ramp(t, kLookUp + 0.35, kLookUp + 0.65));
    m.ball.y += 14 * hop;
    const float crouch = ease::InOut(ease::Ramp(t, kAimStart, kLaunch)) *
                         (1 - ease::Ramp(t, kLaunch, kLaunch + 0.08));
    const float stretch = std::sin(kPi * ease::Ramp(t, kLaunch, kLaunch + 0.8));
    m.ballSquash = {1 + 0.25f * crouch - 0.15f * stretch, 1 - 0.25f * crouch + 0.25f * stretch};
    m.ball.y -= StoryWorld::kBallRadius * 0.25f * crouch;
    // The launch line, the way the player aims: dots straight up from the ball.
    const float aim = ease::Window(t, kAimStart, kAimStart + 0.25, kLaunch - 0.05, kLaunch + 0.1);
    for (int i = 1; aim > 0 && i <= 7; ++i)
        m.aimDots.push_back(kBallStart + Vector2{0, (30.0f + 34.0f * i) * aim});
    if (t > kLaunch) {
        for (int k = 1; k <= 10; ++k) {
            const Vector2 past = BallAt(t - k * 0.035);
            m.sparkles.push_back(
                {past, 26 - 1.5f * k, {1.0f, 0.9f, 0.6f}, 0.35f * (1 - k / 11.0f)});
        }
    }
}

void OpeningCutscene::AddCamera(double t, StoryMoment& m) const {
    const float drift = 60 * ease::Ramp(t, 0, kPanStart);  // a slow tilt down while the star falls
    const float pan = ease::InOut(ease::Ramp(t, kPanStart, kPanEnd));
    const float climb = ease::InOut(ease::Ramp(t, kLaunch + 0.1, kSeconds));
    m.cameraY = Lerp(kSkyView + 60 - drift, kFloorView, pan) + (kClimbView - kFloorView) * climb;
}

}  // namespace upshot
