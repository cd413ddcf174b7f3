#pragma once
// Plays one note of a SynthPatch into a stereo buffer.
#include "SampleBuffer.h"
#include "SynthPatch.h"

namespace upshot {

struct NoteTiming {
    double start = 0;    ///< s from the buffer's start
    double held = 0.5;   ///< s until release
    int midi = 60;       ///< MIDI note number, 60 = middle C
    float velocity = 1;  ///< 0..1
};

class SynthVoice {
public:
    /// Adds the note to `out` at `pan` (-1 left .. 1 right).
    static void Render(const SynthPatch& patch, const NoteTiming& note, float pan,
                       SampleBuffer& out);

    /// Frequency in Hz of MIDI note `midi` (A4 = 69 = 440 Hz).
    static double Frequency(double midi);
};

}  // namespace upshot
