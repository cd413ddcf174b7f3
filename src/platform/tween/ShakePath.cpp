/*
 * Builds the points of a shake and reads offsets along them. Make draws the first angle, then for
 * each swing its bend and its two axis factors, so the same generator state and settings give the
 * same path, and reordering the draws changes it.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/base/Random.h"

namespace upshot {
namespace {

// A shake of hours would otherwise keep millions of points; past this many nobody can tell.
constexpr float kMostSwings = 1000;

float Uniform(std::minstd_rand& random, float low, float high) {
    return Random::Uniform(random, low, high);
}

Vector2 Direction(float degrees) {
    return {PortableMath::Cos(degrees * kDegToRad), PortableMath::Sin(degrees * kDegToRad)};
}

}  // namespace

ShakePath ShakePath::Make(const ShakeSettings& s, std::minstd_rand& random) {
    ShakePath path;
    const float swings =
        static_cast<float>(std::max(s.vibrato, 1)) * Clamp(s.duration, 0.0f, kMostSwings);
    // At least one swing is made, even for a duration of 0. A vibrato of 10 over 0.5 seconds gives
    // 5 swings, hence 7 points with the two zero ends.
    const int count = static_cast<int>(Clamp(std::round(swings), 1.0f, kMostSwings));
    const float strength = std::fabs(s.strength);
    const float turn = Clamp(std::fabs(s.randomness), 0.0f, 180.0f);
    path.points_.reserve(static_cast<size_t>(count) + 2);
    path.points_.push_back({});
    float angle = Uniform(random, 0, 360);
    for (int i = 0; i < count; ++i) {
        // With strength 1 and 5 swings, the reaches are 1, 0.8, 0.6, 0.4 and 0.2.
        const float reach =
            s.fadeOut ? strength * static_cast<float>(count - i) / static_cast<float>(count)
                      : strength;
        if (i > 0) {
            // Swing back the other way, bent by up to the randomness.
            const float bend = s.mode == ShakeRandomness::Harmonic ? turn / 2 : turn;
            angle += 180 + (bend > 0 ? Uniform(random, -bend, bend) : 0.0f);
        }
        Vector2 offset = Direction(angle) * reach;
        if (s.mode == ShakeRandomness::Full) {
            // Factors up to 1 can only shorten the offset, so it stays within reach.
            offset.x *= Uniform(random, 0, 1);
            offset.y *= Uniform(random, 0, 1);
        }
        path.points_.push_back(offset);
    }
    path.points_.push_back({});
    return path;
}

Vector2 ShakePath::Sample(float progress) const {
    if (points_.size() < 2) return {};
    const float segments = static_cast<float>(points_.size() - 1);
    const float position = Clamp01(progress) * segments;
    // At progress 1 the position equals the segment count; the cap keeps index + 1 on the last
    // point, and the blend of 1 lands exactly there.
    const size_t index = std::min(static_cast<size_t>(position), points_.size() - 2);
    return Vector2::Lerp(points_[index], points_[index + 1], position - static_cast<float>(index));
}

}  // namespace upshot
