#pragma once
// Synthesised drums: every hit is made from sine sweeps and filtered noise, nothing sampled.
#include "SampleBuffer.h"

namespace upshot {

enum class DrumSound { Kick, Snare, Clap, ClosedHat, OpenHat, Shaker, Tom, Crash };

class DrumKit {
public:
    /// Adds one `sound` starting at `seconds` into `out`, `velocity` 0..1.
    static void Hit(DrumSound sound, double seconds, float velocity, SampleBuffer& out);

private:
    static void Kick(long first, float velocity, SampleBuffer& out);
    static void Snare(long first, float velocity, SampleBuffer& out);
    static void Clap(long first, float velocity, SampleBuffer& out);
    static void Hat(long first, float velocity, float decay, SampleBuffer& out);
    static void Shaker(long first, float velocity, SampleBuffer& out);
    static void Tom(long first, float velocity, SampleBuffer& out);
    static void Crash(long first, float velocity, SampleBuffer& out);
};

}  // namespace upshot
