#pragma once
// One seedable random generator for the whole game, so a headless run with --seed replays exactly.
#include <cstdint>
#include <random>

#include "platform/base/Math.h"

namespace upshot {

class Random {
public:
    static constexpr uint64_t kDefaultSeed =
        20261222u;                         ///< the generator's seed unless one is given
    static void InitState(uint64_t seed);  ///< reseed the game's generator
    /// A seed no earlier launch is likely to have had (from the system's entropy), for a course
    /// of its own each time the game is started.
    static uint64_t FreshSeed();
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [a, b]; either end may come first, and either end may be returned.
    static float Range(float a, float b);
    static float value();               ///< float in [0, 1]
    static Vector3 insideUnitSphere();  ///< uniform point with |p| ≤ 1
    static Vector2 insideUnitCircle();  ///< uniform point with |p| ≤ 1
    static std::mt19937_64& Engine();

    /// A float in [low, high) from one draw of `random` (a generator of the effects' own), the same
    /// on every build: the C++ library's uniform_real_distribution is not (this is libstdc++'s).
    static float Uniform(std::minstd_rand& random, float low, float high);
};

}  // namespace upshot
