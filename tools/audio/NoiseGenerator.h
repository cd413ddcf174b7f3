#pragma once
// White noise from a small xorshift generator: the same seed gives the same hiss on every machine,
// so the generated files are byte-for-byte reproducible.
#include <cstdint>

namespace upshot {

class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    /// Next sample, uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

    /// Uniform in [0, 1], for random choices (shard pitches, start times).
    float Uniform() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t state_;
};

}  // namespace upshot
