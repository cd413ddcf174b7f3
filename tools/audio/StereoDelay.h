#pragma once
// A ping-pong echo: each repeat crosses to the other side and loses some treble, like tape.
#include <cstddef>
#include <vector>

namespace upshot {

class StereoDelay {
public:
    /// `seconds` between repeats, `feedback` 0..0.9 (how long the echoes last), `tone` 0..1 (1
    /// bright).
    StereoDelay(int sampleRate, double seconds, float feedback, float tone);

    /// Feeds one stereo sample in and returns the echoes only.
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    std::vector<float> left_, right_;
    size_t pos_ = 0;
    float feedback_;
    float tone_;
    float lowLeft_ = 0, lowRight_ = 0;  // one-pole filter states in the feedback path
};

}  // namespace upshot
