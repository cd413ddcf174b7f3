#include "EndingCutscene.h"

#include <cmath>

#include "Easing.h"

namespace upshot {
namespace {
constexpr double kSeconds = 9.0;

// The ball's last jump: up the middle of the shaft from below the picture, over onto the ledge.
constexpr double kJumpStart = 0.4, kJumpEnd = 1.3;
const Vector2 kJumpFrom{250, 2040};
const Vector2 kBallRest{350, StoryWorld::kLedgeTop + StoryWorld::kBallRadius};

// The star wakes, then rises to its place in the sky.
const Vector2 kStarRest{440, StoryWorld::kLedgeTop + 22};
const Vector2 kStarHome{300, 3010};
constexpr double kWake = 3.2, kRiseStart = 3.8, kRiseEnd = 6.0;

// The sky lights up once the star is home.
constexpr double kLightStart = 6.0, kLightEnd = 7.2;

constexpr float kLedgeView = 2640, kSkyView = 2700;
constexpr double kFadeIn = 0.6, kFadeOutStart = 8.4;
const Color kWarm{1.0f, 0.8f, 0.45f};
}  // namespace

ClipFormat EndingCutscene::Format() const { return ClipFormat::Story(kSeconds); }

void EndingCutscene::Draw(double seconds, Canvas& canvas) {
    StoryMoment moment;
    moment.cameraY =
        Lerp(kLedgeView, kSkyView, ease::InOut(ease::Ramp(seconds, kRiseStart, kRiseEnd)));
    AddBall(seconds, moment);
    AddStar(seconds, moment);
    AddSkyLighting(seconds, moment);
    moment.brightness = ease::Window(seconds, 0, kFadeIn, kFadeOutStart, kSeconds);
    world_.Draw(moment, seconds, canvas);
}

// Up from below the picture in an arc that lands on the ledge.
Vector2 EndingCutscene::BallAt(double seconds) {
    const float p = ease::Ramp(seconds, kJumpStart, kJumpEnd);
    const float sideways =
        ease::InOut(ease::Ramp(seconds, kJumpStart + 0.45, kJumpEnd));  // once above the ledge
    const float arc = 110 * std::sin(kPi * p) * p;
    return {Lerp(kJumpFrom.x, kBallRest.x, sideways),
            Lerp(kJumpFrom.y, kBallRest.y, ease::Out(p)) + arc};
}

void EndingCutscene::AddBall(double t, StoryMoment& m) const {
    m.ball = BallAt(t);
    const float landing = std::sin(kPi * ease::Ramp(t, kJumpEnd, kJumpEnd + 0.3));
    m.ballSquash = {1 + 0.22f * landing, 1 - 0.22f * landing};
    m.ball.y -= StoryWorld::kBallRadius * 0.22f * landing;
    // It looks at the star, then follows it up into the sky.
    const float follow = ease::InOut(ease::Ramp(t, kRiseStart, kRiseStart + 0.8));
    m.ballLook = Vector2::Lerp({0.9f, -0.1f}, {0.35f, 0.95f}, follow);
    if (t > kJumpStart && t < kJumpEnd + 0.2) {
        for (int k = 1; k <= 10; ++k) {
            if (t - k * 0.035 < kJumpStart) break;
            m.sparkles.push_back({BallAt(t - k * 0.035),
                                  26 - 1.5f * k,
                                  {1.0f, 0.9f, 0.6f},
                                  0.35f * (1 - k / 11.0f)});
        }
    }
}

Vector2 EndingCutscene::StarAt(double seconds) {
    const float p = ease::InOut(ease::Ramp(seconds, kRiseStart, kRiseEnd));
    return Vector2::Lerp(kStarRest, kStarHome, p) + Vector2{40 * std::sin(kPi * p), 0};
}

void EndingCutscene::AddStar(double t, StoryMoment& m) const {
    m.star = StarAt(t);
    const float wake = ease::InOut(ease::Ramp(t, kWake, kRiseStart));
    const float home = ease::Ramp(t, kRiseEnd, kRiseEnd + 0.5);
    m.starGlow =
        Lerp(0.3f, 1.2f, wake) + 0.05f * std::sin(static_cast<float>(t) * 5.0f) + 0.3f * home;
    m.starSize = Lerp(0.85f, 1.3f, wake) + 0.1f * std::sin(kPi * home);
    m.starSpin = 360.0f * ease::InOut(ease::Ramp(t, kRiseStart, kRiseEnd));
    // Waking, it pulses; rising, it leaves a trail of light.
    if (wake > 0 && wake < 1)
        m.sparkles.push_back({kStarRest, 60 + 120 * wake, kWarm, 0.5f * std::sin(kPi * wake)});
    if (t > kRiseStart && t < kRiseEnd + 0.3) {
        for (int k = 1; k <= 18; ++k) {
            const double past = t - k * 0.04;
            if (past < kRiseStart) break;
            const float fade = 1.0f - k / 19.0f;
            const float gone = 1.0f - ease::Ramp(t, kRiseEnd, kRiseEnd + 0.3);
            m.sparkles.push_back({StarAt(past), 8 + 26 * fade, kWarm, 0.45f * fade * gone});
        }
    }
}

// Home again, the star flashes; the light spreads across the sky and brings the other stars out.
void EndingCutscene::AddSkyLighting(double t, StoryMoment& m) const {
    m.skyLight = ease::InOut(ease::Ramp(t, kLightStart, kLightEnd));
    const float flash = ease::Ramp(t, kLightStart, kLightStart + 1.2);
    if (flash > 0 && flash < 1) {
        m.sparkles.push_back(
            {kStarHome, 60 + 700 * ease::Out(flash), {1.0f, 0.9f, 0.7f}, 0.8f * (1 - flash)});
    }
    // Glints drift out around the star once the sky is bright.
    for (int i = 0; i < 14 && flash > 0; ++i) {
        const float angle = i * (2 * kPi / 14) + 0.3f * static_cast<float>(t);
        const float distance =
            80 + 260 * ease::Out(ease::Ramp(t, kLightStart + i * 0.03, kLightStart + 2.5));
        const float blink = 0.5f + 0.5f * std::sin(static_cast<float>(t) * 6 + i);
        const Vector2 p = kStarHome + Vector2{std::cos(angle), std::sin(angle)} * distance;
        m.sparkles.push_back({p, 16, {1.0f, 0.95f, 0.8f}, 0.45f * blink * m.skyLight});
    }
}

}  // namespace upshot
