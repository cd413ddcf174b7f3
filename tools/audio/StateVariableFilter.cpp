/*
 * Turns a cutoff and Q into filter coefficients, then runs two integrators one sample at a time.
 * Tune must precede Process: until then a1_ to a3_ are zero, and low- and band-pass output is
 * silence. Retuning keeps the integrator states, so a sweep continues smoothly.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace upshot {

void StateVariableFilter::Tune(double cutoffHz, double q, double sampleRate) {
    // Staying at 0.45 of the rate keeps the tangent below its pole at half the rate.
    const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    g_ = std::tan(3.141592653589793 * cutoff / sampleRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float StateVariableFilter::Process(float input) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::LowPass: return static_cast<float>(v2);
        case FilterMode::BandPass: return static_cast<float>(v1);
        case FilterMode::HighPass: return static_cast<float>(input - k_ * v1 - v2);
    }
    return static_cast<float>(v2);
}

}  // namespace upshot
