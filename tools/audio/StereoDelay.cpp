#include "StereoDelay.h"

#include <algorithm>
#include <cmath>

namespace upshot {

StereoDelay::StereoDelay(int sampleRate, double seconds, float feedback, float tone)
    : left_(std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * sampleRate)))),
      right_(left_.size()),
      feedback_(std::clamp(feedback, 0.0f, 0.9f)),
      tone_(std::clamp(tone, 0.05f, 1.0f)) {}

void StereoDelay::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    outLeft = left_[pos_];
    outRight = right_[pos_];
    lowLeft_ += tone_ * (outLeft - lowLeft_);
    lowRight_ += tone_ * (outRight - lowRight_);
    // The input enters on the left; each pass swaps sides, so the repeats bounce left-right.
    left_[pos_] = 0.5f * (inLeft + inRight) + lowRight_ * feedback_;
    right_[pos_] = lowLeft_ * feedback_;
    if (++pos_ == left_.size()) pos_ = 0;
}

}  // namespace upshot
