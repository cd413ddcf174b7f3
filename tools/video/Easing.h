#pragma once
// Timing curves for the cutscenes' motion: every function maps a time to a 0..1 progress.
#include <cmath>

#include "platform/base/Math.h"

namespace upshot::ease {

/// Progress of `t` through [start, end], clamped to 0..1.
inline float Ramp(double t, double start, double end) {
    return Clamp01(static_cast<float>((t - start) / (end - start)));
}
/// Slow start, slow finish.
inline float InOut(float p) { return p * p * (3.0f - 2.0f * p); }
/// Fast start, gentle landing.
inline float Out(float p) { return 1.0f - (1.0f - p) * (1.0f - p); }
/// Slow start, hard finish (a fall).
inline float In(float p) { return p * p; }
/// 0 → 1 over [fadeInStart, fadeInEnd], 1 → 0 over [fadeOutStart, fadeOutEnd].
inline float Window(double t, double fadeInStart, double fadeInEnd, double fadeOutStart,
                    double fadeOutEnd) {
    return InOut(Ramp(t, fadeInStart, fadeInEnd)) *
           (1.0f - InOut(Ramp(t, fadeOutStart, fadeOutEnd)));
}

}  // namespace upshot::ease
