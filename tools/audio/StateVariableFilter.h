#pragma once
// A two-pole state-variable filter (the "topology-preserving" form): stable while its cutoff moves,
// which is what filter sweeps and envelopes need. Gives low-, band- and high-pass at once.
namespace upshot {

enum class FilterMode { LowPass, BandPass, HighPass };

class StateVariableFilter {
public:
    explicit StateVariableFilter(FilterMode mode) : mode_(mode) {}

    /// Sets the cutoff (Hz, clamped below Nyquist) and resonance (Q, 0.5 gentle .. 10 ringing).
    void Tune(double cutoffHz, double q, double sampleRate);
    /// Filters one sample.
    float Process(float input);

private:
    FilterMode mode_;
    double g_ = 0.1, k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;  // integrator states
};

}  // namespace upshot
