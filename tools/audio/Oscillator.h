#pragma once
// A single oscillator that keeps its own phase. Saw and pulse are band-limited with polyBLEP
// corrections, so high notes do not whistle with aliasing. Next() is defined inline below because
// it runs for every sample of every voice.
#include <cmath>

namespace upshot {

enum class Waveform { Sine, Triangle, Saw, Pulse };

class Oscillator {
public:
    /// `pulseWidth` (0..1) is used by Pulse only; 0.5 is a square wave.
    explicit Oscillator(Waveform waveform, float pulseWidth = 0.5f, double startPhase = 0.0)
        : waveform_(waveform), pulseWidth_(pulseWidth), phase_(startPhase) {}

    /// Next sample in [-1, 1] at `frequency` Hz; `sampleRate` in Hz. `phaseOffset` (cycles) bends
    /// the phase for FM without disturbing the oscillator's own motion.
    float Next(double frequency, double sampleRate, double phaseOffset = 0.0);

private:
    Waveform waveform_;
    float pulseWidth_;
    double phase_;  // cycles, in [0, 1)
};

namespace oscillator_detail {

inline constexpr double kTwoPi = 6.283185307179586;

// Smooths the jump of a discontinuity at phase 0 over one sample on either side.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace oscillator_detail

inline float Oscillator::Next(double frequency, double sampleRate, double phaseOffset) {
    const double dt = std::fabs(frequency) / sampleRate;
    const double t = oscillator_detail::Wrap(phase_ + phaseOffset);
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine: value = std::sin(oscillator_detail::kTwoPi * t); break;
        case Waveform::Triangle: value = 1.0 - 4.0 * std::fabs(t - 0.5); break;
        case Waveform::Saw: value = 2.0 * t - 1.0 - oscillator_detail::PolyBlep(t, dt); break;
        case Waveform::Pulse:
            value = (t < pulseWidth_ ? 1.0 : -1.0) + oscillator_detail::PolyBlep(t, dt) -
                    oscillator_detail::PolyBlep(oscillator_detail::Wrap(t - pulseWidth_), dt);
            break;
    }
    phase_ = oscillator_detail::Wrap(phase_ + dt);
    return static_cast<float>(value);
}

}  // namespace upshot
