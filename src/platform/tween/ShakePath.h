#pragma once
// ShakePath: the way a position shake travels. It starts at no offset, visits one point per
// vibration, then comes back to no offset; the tween runs along it in straight segments of equal
// time. Every point lies within `strength` of the start (and a straight segment between two such
// points does too), and with fade-out each point reaches less far than the one before.
#include <random>
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

/// How the directions of a shake are picked.
enum class ShakeRandomness {
    Full,      ///< each point random on both axes (its reach varies too)
    Harmonic,  ///< points swing to and fro at full reach, turning by up to randomness / 2
};

struct ShakeSettings {
    float duration = 1;     ///< seconds
    float strength = 1;     ///< largest offset, units
    int vibrato = 10;       ///< points visited per second (1000 points at most in all)
    float randomness = 90;  ///< degrees by which each swing may turn away from straight back
    bool fadeOut = true;    ///< each point reaches less far, down to strength / count at the last
    ShakeRandomness mode = ShakeRandomness::Full;
};

class ShakePath {
public:
    ShakePath() = default;
    /// Draws the points of a shake from `random` (cosmetic randomness, not the game's generator).
    static ShakePath Make(const ShakeSettings& settings, std::minstd_rand& random);

    /// The offset at `progress` along the path (0 start, 1 end); zero at both ends.
    Vector2 Sample(float progress) const;
    /// Every point of the path in order, the zero start and end included.
    const std::vector<Vector2>& points() const { return points_; }

private:
    std::vector<Vector2> points_;
};

}  // namespace upshot
