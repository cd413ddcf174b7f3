/*
 * Holds one float array per channel and lets sounds be added at any frame number. Locate decides
 * what happens outside the buffer: the position is dropped in Clip mode and otherwise wraps round,
 * as a loop needs. Add, AddPanned and Get go through it, while the whole-buffer methods walk the
 * arrays directly.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace upshot {

// At least one channel and one frame always exist, which keeps the modulo in Locate and the
// division in Rms away from zero.
SampleBuffer::SampleBuffer(int channels, long frames, int sampleRate, BufferEdge edge)
    : channels_(static_cast<size_t>(std::max(channels, 1)),
                std::vector<float>(static_cast<size_t>(std::max(frames, 1L)))),
      frames_(std::max(frames, 1L)),
      sampleRate_(sampleRate),
      edge_(edge) {}

bool SampleBuffer::Locate(long& frame) const {
    if (frame >= 0 && frame < frames_) return true;
    if (edge_ == BufferEdge::Clip) return false;
    frame %= frames_;
    // The remainder keeps the sign of a negative frame: with 100 frames, -1 becomes 99 and 250
    // becomes 50.
    if (frame < 0) frame += frames_;
    return true;
}

void SampleBuffer::Add(int channel, long frame, float value) {
    if (Locate(frame)) channels_[channel][static_cast<size_t>(frame)] += value;
}

void SampleBuffer::AddPanned(long frame, float value, float pan) {
    if (!Locate(frame)) return;
    if (Channels() == 1) {
        channels_[0][static_cast<size_t>(frame)] += value;
        return;
    }
    // Equal power: the sum of squares stays constant as the sound moves across.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // Pan 0 gives 45 degrees, about 0.707 on each side; pan -1 goes wholly left. Channels past the
    // second get nothing.
    channels_[0][static_cast<size_t>(frame)] += value * std::cos(angle);
    channels_[1][static_cast<size_t>(frame)] += value * std::sin(angle);
}

float SampleBuffer::Get(int channel, long frame) const {
    return Locate(frame) ? channels_[channel][static_cast<size_t>(frame)] : 0.0f;
}

// Mixes from frame 0 over the shared channels and frames only; a longer `other` is cut, not
// wrapped.
void SampleBuffer::MixIn(const SampleBuffer& other, float gain) {
    const int channels = std::min(Channels(), other.Channels());
    const long frames = std::min(frames_, other.frames_);
    for (int c = 0; c < channels; ++c)
        for (long i = 0; i < frames; ++i)
            channels_[c][static_cast<size_t>(i)] +=
                gain * other.channels_[c][static_cast<size_t>(i)];
}

void SampleBuffer::Scale(float gain) {
    for (auto& channel : channels_)
        for (float& s : channel) s *= gain;
}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (const auto& channel : channels_)
        for (float s : channel) peak = std::max(peak, std::fabs(s));
    return peak;
}

float SampleBuffer::Rms() const {
    // Summed in double so that small squares are not lost in a long buffer.
    double sum = 0;
    for (const auto& channel : channels_)
        for (float s : channel) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / (static_cast<double>(frames_) * Channels())));
}

}  // namespace upshot
