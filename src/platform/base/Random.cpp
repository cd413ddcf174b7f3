#include "platform/base/Random.h"

#include <cmath>

namespace upshot {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(kDefaultSeed);
    return engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

// 32 bits: enough for a course of its own, and short enough to type back in with --seed.
uint64_t Random::FreshSeed() { return std::random_device{}(); }

namespace {

/// The high and low 64 bits of a × b.
struct Product128 {
    uint64_t high, low;
};
Product128 Multiply(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32, bLow = b & 0xffffffffu, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow, highLow = aHigh * bLow, lowHigh = aLow * bHigh,
                   highHigh = aHigh * bHigh;
    const uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffu) + lowHigh;
    return {highHigh + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xffffffffu)};
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Lemire's multiply-and-reject, written out rather than left to the C++ library, whose
    // uniform_int_distribution draws differently on each (a page's libc++ is not the desktop's
    // libstdc++, and a run must replay on both). It draws exactly as libstdc++ does, so the
    // desktop's courses stay what they were.
    const uint64_t count =
        static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
    Product128 product = Multiply(Engine()(), count);
    if (product.low < count) {
        const uint64_t threshold = (0 - count) % count;
        while (product.low < threshold) product = Multiply(Engine()(), count);
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) +
                            static_cast<int64_t>(product.high));
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Draw on [0, 1] inclusive so both ends can come out, as the game's rules allow.
    const double u = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(a + (b - a) * u);
}

float Random::Uniform(std::minstd_rand& random, float low, float high) {
    // The draw over the generator's 2^31 - 2 values, as a float (its range rounds to 2^31).
    constexpr float kValues =
        static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
    float unit = static_cast<float>(random() - std::minstd_rand::min()) / kValues;
    if (unit >= 1) unit = std::nextafter(1.0f, 0.0f);  // the rounding may reach 1: kept below it
    return unit * (high - low) + low;
}

float Random::value() { return Range(0.0f, 1.0f); }

// Rejects points of the cube outside the sphere, which keeps the density even. About 52% pass, so
// the number of draws varies; the braces fix the order x, y, z.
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
