#include "platform/base/Random.h"

namespace upshot {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(kDefaultSeed);
    return engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

// 32 bits: enough for a course of its own, and short enough to type back in with --seed.
uint64_t Random::FreshSeed() { return std::random_device{}(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Draw on [0, 1] inclusive so both ends can come out, as the game's rules allow.
    const double u = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(a + (b - a) * u);
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace upshot
