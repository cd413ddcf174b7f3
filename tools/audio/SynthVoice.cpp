/*
 * Renders one note by adding its samples to a buffer, so notes can overlap and pile up there.
 * Detuned oscillator copies, each with its own pan gains, are summed into a left and a right
 * signal, which then pass through separate low-pass filters, saturation and the amplitude
 * envelope. Vibrato and FM are worked out once per sample and shared by the copies, so these move
 * together. Oscillators and filters live only for one call, so no note inherits another's state.
 */
#include "SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "StateVariableFilter.h"

namespace upshot {
namespace {

constexpr int kFilterUpdateInterval = 16;  // samples between cutoff updates; cheap and inaudible

struct UnisonCopy {
    Oscillator oscillator;
    double ratio;           // frequency multiplier from detuning
    float toLeft, toRight;  // equal-power pan gains
};

std::vector<UnisonCopy> MakeUnison(const SynthPatch& patch, float pan) {
    const int count = std::clamp(patch.unison, 1, 7);
    std::vector<UnisonCopy> copies;
    for (int i = 0; i < count; ++i) {
        // Three copies get -1, 0 and 1; with a detune of 20 cents they sit at -10, 0 and +10. A
        // lone copy stays in tune, and its separate case avoids dividing by zero.
        const float spread =
            count == 1 ? 0.0f : static_cast<float>(i) / (count - 1) * 2.0f - 1.0f;  // -1..1
        const double cents = spread * patch.detuneCents * 0.5;
        // Fixed, unrelated start phases keep the copies from starting in a single loud spike.
        const double phase = std::fmod(0.618033988 * i, 1.0);
        // Maps -1..1 to 0..pi/2, where the squares of cosine and sine sum to 1; centre gives
        // 0.7071 each. Without the clamp a wide copy could get a negative gain.
        const float angle = (std::clamp(pan + spread * patch.stereoWidth, -1.0f, 1.0f) + 1.0f) *
                            0.25f * 3.14159265f;
        copies.push_back({Oscillator(patch.waveform, patch.pulseWidth, phase),
                          std::pow(2.0, cents / 1200.0), std::cos(angle), std::sin(angle)});
    }
    return copies;
}

// Dividing by tanh(k) keeps an input of 1 at 1 while quieter samples rise: at drive 0.5, k is 3
// and 0.5 becomes about 0.91.
float Saturate(float x, float drive) {
    if (drive <= 0) return x;
    const float k = 1.0f + 4.0f * drive;
    return std::tanh(x * k) / std::tanh(k);
}

}  // namespace

double SynthVoice::Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void SynthVoice::Render(const SynthPatch& patch, const NoteTiming& note, float pan,
                        SampleBuffer& out) {
    const double rate = out.SampleRate();
    const double base = Frequency(note.midi);
    const long first = std::lround(note.start * rate);
    const long count = std::lround(patch.amp.Length(static_cast<float>(note.held)) * rate);
    const float level =
        patch.gain * note.velocity / std::sqrt(static_cast<float>(std::max(patch.unison, 1)));

    std::vector<UnisonCopy> copies = MakeUnison(patch, pan);
    Oscillator sub(Waveform::Sine);
    Oscillator modulator(Waveform::Sine);
    Oscillator vibrato(Waveform::Sine);
    StateVariableFilter left(FilterMode::LowPass), right(FilterMode::LowPass);

    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i / rate);
        if (i % kFilterUpdateInterval == 0) {
            // Also runs at sample 0, so both filters are tuned before their first input. Softer
            // notes get a smaller sweep.
            const double cutoff =
                patch.cutoff + patch.cutoffEnv * note.velocity * std::exp(-t / patch.filterDecay);
            left.Tune(cutoff, patch.resonance, rate);
            right.Tune(cutoff, patch.resonance, rate);
        }
        double frequency = base;
        if (patch.vibratoCents > 0) {
            const float fade = std::clamp((t - patch.vibratoDelay) / 0.4f, 0.0f, 1.0f);
            frequency *=
                std::exp2(patch.vibratoCents * fade * vibrato.Next(patch.vibratoHz, rate) / 1200.0);
        }
        // The modulator follows the vibrato, which keeps its ratio to the carrier constant.
        const double fm = patch.fmRatio > 0 ? patch.fmIndex * std::exp(-t / patch.fmDecay) *
                                                  modulator.Next(frequency * patch.fmRatio, rate)
                                            : 0.0;

        float sumLeft = 0, sumRight = 0;
        for (UnisonCopy& copy : copies) {
            const float s = copy.oscillator.Next(frequency * copy.ratio, rate, fm);
            sumLeft += s * copy.toLeft;
            sumRight += s * copy.toRight;
        }
        if (patch.subLevel > 0) {
            const float s = patch.subLevel * sub.Next(frequency * 0.5, rate) * 0.7071f;
            sumLeft += s;
            sumRight += s;
        }
        // Applied after saturation, so a fading note keeps its grit.
        const float envelope = level * patch.amp.At(t, static_cast<float>(note.held));
        out.Add(0, first + i, envelope * Saturate(left.Process(sumLeft), patch.drive));
        if (out.Channels() > 1)
            out.Add(1, first + i, envelope * Saturate(right.Process(sumRight), patch.drive));
    }
}

}  // namespace upshot
