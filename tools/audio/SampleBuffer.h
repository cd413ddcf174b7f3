#pragma once
// A block of floating-point samples, one vector per channel. Music is written "wrapped": a note
// that runs past the end carries on at the start, so the finished file loops without a seam.
// Effects are written "clipped": whatever would fall past the end is dropped.
#include <vector>

namespace upshot {

enum class BufferEdge { Wrap, Clip };

class SampleBuffer {
public:
    /// `frames` samples per channel at `sampleRate` Hz.
    SampleBuffer(int channels, long frames, int sampleRate, BufferEdge edge);

    int Channels() const { return static_cast<int>(channels_.size()); }  ///< 1 mono, 2 stereo
    long Frames() const { return frames_; }                              ///< samples per channel
    int SampleRate() const { return sampleRate_; }                       ///< Hz
    double Seconds() const { return static_cast<double>(frames_) / sampleRate_; }  ///< length, s

    /// Adds `value` at `frame` of `channel`; wrapped around or dropped past the ends (see
    /// BufferEdge).
    void Add(int channel, long frame, float value);
    /// Adds `value` to both channels with equal-power panning, pan -1 (left) .. 1 (right).
    void AddPanned(long frame, float value, float pan);
    /// Sample at `frame` (wrapped or zero past the ends, like Add).
    float Get(int channel, long frame) const;

    std::vector<float>& Channel(int channel) { return channels_[channel]; }
    const std::vector<float>& Channel(int channel) const { return channels_[channel]; }

    void MixIn(const SampleBuffer& other, float gain);  ///< adds `other` (same shape) times `gain`
    void Scale(float gain);                             ///< multiplies every sample
    float Peak() const;                                 ///< largest |sample|, 1 = full scale
    float Rms() const;                                  ///< root mean square over all channels

private:
    bool Locate(long& frame) const;  // maps frame into range; false when it falls outside (Clip)

    std::vector<std::vector<float>> channels_;
    long frames_;
    int sampleRate_;
    BufferEdge edge_;
};

}  // namespace upshot
