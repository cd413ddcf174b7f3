/*
 * Turns a tween's progress into the share of the way travelled, with one formula per curve. Out
 * curves are largely their In curve mirrored, 1 - f(1 - t), and InOut curves join a half-size In
 * to its mirror image at t = 0.5.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/base/Math.h"
#include "platform/base/PortableMath.h"

namespace upshot {
namespace {

// How far the Back curves pull back before they go (the usual 10 % overshoot).
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness that meet at height 1. The second bottoms out at 0.75 when t
// is 1.5 / 2.75, and is back at 1 when t reaches 2 / 2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Negative until t is about 0.63; at t = 0.3 it gives about -0.08.
float InBack(float t) { return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t; }

}  // namespace

float Easing::Evaluate(Ease ease, float progress) {
    const float t = Clamp01(progress);
    if (t <= 0) return 0;
    // The ends are returned exactly because a formula may miss them: OutElastic would finish at
    // about 1.0005.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - PortableMath::Cos(t * kPi / 2);
        case Ease::OutSine: return PortableMath::Sin(t * kPi / 2);
        case Ease::InOutSine: return 0.5f * (1 - PortableMath::Cos(t * kPi));
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1 - InBack(1 - t);
        case Ease::InOutBack: return t < 0.5f ? 0.5f * InBack(2 * t) : 1 - 0.5f * InBack(2 - 2 * t);
        case Ease::OutElastic:
            return PortableMath::Exp2(-10 * t) *
                       PortableMath::Sin((t * 10 - 0.75f) * (2 * kPi / 3)) +
                   1;
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

Ease Easing::WithoutOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InBack: return Ease::InCubic;
        case Ease::OutBack:
        case Ease::OutElastic:
        // OutBounce stays within 0 to 1 but falls back on its way, which OutCubic does not.
        case Ease::OutBounce: return Ease::OutCubic;
        case Ease::InOutBack: return Ease::InOutCubic;
        default: return ease;
    }
}

}  // namespace upshot
