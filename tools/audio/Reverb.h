#pragma once
// A small stereo room after Schroeder and Moorer: eight damped feedback combs in parallel, then
// four all-pass diffusers, per side; the right side's delays are slightly longer for width.
#include <cstddef>
#include <vector>

namespace upshot {

class Reverb {
public:
    /// `roomSize` 0..1 sets the decay (about 0.5 s .. 4 s); `damping` 0..1 darkens the tail.
    Reverb(int sampleRate, float roomSize, float damping);

    /// Feeds one stereo sample in and returns the wet (reverberant) part only.
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float filtered = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };

    float RunComb(Comb& comb, float input) const;
    static float RunAllPass(AllPass& pass, float input);

    std::vector<Comb> combs_[2];
    std::vector<AllPass> passes_[2];
    float feedback_;
    float damping_;
};

}  // namespace upshot
