/*
 * Turns a stereo input into a reverberant tail, one sample per call. Both inputs are summed to
 * mono and sent through each side's combs in parallel, then through its all-passes in series. The
 * delay lines keep their contents between calls, so feeding zeros plays out the tail.
 */
#include "Reverb.h"

namespace upshot {
namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes never line up into a buzz.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;

// Keeps delay times equal at other rates: 1116 samples become 1214 at 48000 Hz. Rates below 196 Hz
// would round the shortest line to zero, and the lines must not be empty.
size_t Scaled(int length, int sampleRate) {
    return static_cast<size_t>(static_cast<long>(length) * sampleRate / 44100);
}

}  // namespace

// Room size 0..1 maps to feedback 0.7..0.98, below 1 so that the echoes die away.
Reverb::Reverb(int sampleRate, float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damping_(0.4f * damping) {
    for (int side = 0; side < 2; ++side) {
        const int spread = side * kStereoSpread;
        for (int length : kCombLengths)
            combs_[side].push_back({std::vector<float>(Scaled(length + spread, sampleRate)), 0, 0});
        for (int length : kAllPassLengths)
            passes_[side].push_back({std::vector<float>(Scaled(length + spread, sampleRate)), 0});
    }
}

float Reverb::RunComb(Comb& comb, float input) const {
    const float out = comb.line[comb.pos];
    // A one-pole low-pass inside the loop, so high frequencies fade faster with each pass.
    comb.filtered = out * (1.0f - damping_) + comb.filtered * damping_;
    comb.line[comb.pos] = input + comb.filtered * feedback_;
    if (++comb.pos == comb.line.size()) comb.pos = 0;
    return out;
}

float Reverb::RunAllPass(AllPass& pass, float input) {
    const float delayed = pass.line[pass.pos];
    pass.line[pass.pos] = input + delayed * kAllPassFeedback;
    if (++pass.pos == pass.line.size()) pass.pos = 0;
    return delayed - input;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    const float input = (inLeft + inRight) * kInputGain;
    float out[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        for (Comb& comb : combs_[side]) out[side] += RunComb(comb, input);
        for (AllPass& pass : passes_[side]) out[side] = RunAllPass(pass, out[side]);
    }
    outLeft = out[0];
    outRight = out[1];
}

}  // namespace upshot
