#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "NoiseGenerator.h"
#include "Oscillator.h"
#include "Reverb.h"
#include "StateVariableFilter.h"

namespace upshot {
namespace {

constexpr double kRate = SoundEffects::kSampleRate;
constexpr double kFadeIn =
    0.001;  // s: short enough to keep a knock's snap, long enough not to click
constexpr double kFadeOut = 0.01;  // s of fade at the very end, so a sound never stops on a click

SampleBuffer Mono(double seconds) {
    return SampleBuffer(1, std::lround(seconds * kRate), SoundEffects::kSampleRate,
                        BufferEdge::Clip);
}

double Decay(double t, double tau) { return std::exp(-t / tau); }

// A resonant mode of a struck object: a sine at `hz` decaying with time constant `tau` (s), its
// pitch sagging by `sag` (fraction) right after the strike, as real knocks do.
struct Mode {
    double hz, tau, level, sag;
};

void AddModes(SampleBuffer& out, const std::vector<Mode>& modes, double start = 0) {
    for (const Mode& mode : modes) {
        Oscillator sine(Waveform::Sine);
        const long first = std::lround(start * kRate);
        for (long i = 0; first + i < out.Frames(); ++i) {
            const double t = i / kRate;
            const double hz = mode.hz * (1.0 + mode.sag * Decay(t, 0.008));
            out.Add(0, first + i,
                    static_cast<float>(mode.level * Decay(t, mode.tau)) * sine.Next(hz, kRate));
        }
    }
}

// A burst of band-passed noise: the contact "tick" of a hit.
void AddClick(SampleBuffer& out, double start, double seconds, double centreHz, double level,
              uint32_t seed) {
    NoiseGenerator noise(seed);
    StateVariableFilter band(FilterMode::BandPass);
    band.Tune(centreHz, 1.5, kRate);
    const long first = std::lround(start * kRate);
    for (long i = 0, n = std::lround(seconds * kRate); i < n; ++i) {
        const double fall = 1.0 - static_cast<double>(i) / n;
        out.Add(0, first + i, static_cast<float>(level * fall * fall) * band.Process(noise.Next()));
    }
}

// Adds a small room to a mono sound: `mix` of the reverb return on top of the dry signal.
void AddRoom(SampleBuffer& out, float roomSize, float mix) {
    Reverb room(SoundEffects::kSampleRate, roomSize, 0.5f);
    std::vector<float>& samples = out.Channel(0);
    for (float& s : samples) {
        float left = 0, right = 0;
        room.Process(s, s, left, right);
        s += mix * 0.5f * (left + right);
    }
}

// Scales to `peak` and fades both ends, so the sound starts and stops in silence.
SampleBuffer Finish(SampleBuffer out, float peak) {
    const float loudest = out.Peak();
    if (loudest > 0) out.Scale(peak / loudest);
    std::vector<float>& samples = out.Channel(0);
    const long fadeIn = std::min(out.Frames(), std::lround(kFadeIn * kRate));
    for (long i = 0; i < fadeIn; ++i)
        samples[static_cast<size_t>(i)] *= static_cast<float>(i) / fadeIn;
    const long fadeOut = std::min(out.Frames(), std::lround(kFadeOut * kRate));
    for (long i = 0; i < fadeOut; ++i)
        samples[static_cast<size_t>(out.Frames() - 1 - i)] *= static_cast<float>(i) / fadeOut;
    return out;
}

}  // namespace

SampleBuffer SoundEffects::Collision1() {
    SampleBuffer out = Mono(0.16);
    AddModes(out, {{520, 0.045, 1.0, 0.06}, {1390, 0.02, 0.45, 0.04}, {140, 0.03, 0.8, 0.25}});
    AddClick(out, 0, 0.004, 2500, 0.6, 11);
    return Finish(std::move(out), 0.8f);
}

SampleBuffer SoundEffects::Collision2() {
    SampleBuffer out = Mono(0.2);
    AddModes(out, {{780, 0.06, 1.0, 0.03},
                   {2130, 0.03, 0.5, 0.02},
                   {3310, 0.015, 0.3, 0.02},
                   {95, 0.04, 0.9, 0.4}});
    AddClick(out, 0, 0.006, 4000, 0.5, 23);
    return Finish(std::move(out), 0.78f);
}

// The pitch springs up from 240 Hz while a fast wobble, like a coil settling, dies away.
SampleBuffer SoundEffects::BallBack() {
    SampleBuffer out = Mono(0.45);
    Oscillator tone(Waveform::Sine), overtone(Waveform::Triangle), wobble(Waveform::Sine);
    for (long i = 0; i < out.Frames(); ++i) {
        const double t = i / kRate;
        const double spring = 1.0 + 0.12 * Decay(t, 0.12) * wobble.Next(24.0, kRate);
        const double hz = (240.0 + 230.0 * (1.0 - Decay(t, 0.06))) * spring;
        const double amp = std::min(1.0, t / 0.003) * Decay(t, 0.13);
        out.Add(0, i,
                static_cast<float>(amp) *
                    (tone.Next(hz, kRate) + 0.25f * overtone.Next(hz * 2.0, kRate)));
    }
    AddClick(out, 0, 0.005, 1800, 0.4, 37);
    return Finish(std::move(out), 0.75f);
}

// A sharp crack, two dozen ringing shards scattered over the first quarter second, then a patter
// of small debris that thins out, all in a small room.
SampleBuffer SoundEffects::BreakPZ() {
    SampleBuffer out = Mono(1.0);
    NoiseGenerator random(4242);
    AddClick(out, 0, 0.03, 3500, 1.0, 51);
    AddModes(out, {{180, 0.05, 0.5, 0.3}});
    for (int shard = 0; shard < 24; ++shard) {
        const double start = 0.25 * std::pow(random.Uniform(), 2.0);
        const double hz = 2500.0 + 5000.0 * random.Uniform();
        const double tau = 0.03 + 0.09 * random.Uniform();
        AddModes(out, {{hz, tau, 0.15 + 0.25 * random.Uniform(), 0.0}}, start);
    }
    for (int piece = 0; piece < 30; ++piece) {
        const double start = 0.1 + 0.75 * std::sqrt(random.Uniform());
        const double level = 0.35 * (1.0 - (start - 0.1) / 0.8);
        AddClick(out, start, 0.006, 1500.0 + 3500.0 * random.Uniform(), level,
                 100u + static_cast<uint32_t>(piece));
    }
    AddRoom(out, 0.4f, 0.5f);
    return Finish(std::move(out), 0.8f);
}

// Two triangle voices a minor third apart slide down two octaves, the vibrato deepening and the
// filter closing as they fade: the ball is gone.
SampleBuffer SoundEffects::Dead() {
    SampleBuffer out = Mono(1.4);
    Oscillator upper(Waveform::Triangle), lower(Waveform::Triangle), vibrato(Waveform::Sine);
    StateVariableFilter filter(FilterMode::LowPass);
    for (long i = 0; i < out.Frames(); ++i) {
        const double t = i / kRate;
        const double fall = std::pow(0.25, std::min(t / 1.25, 1.0));  // two octaves down
        const double bend = std::pow(2.0, 0.35 * t * vibrato.Next(5.5, kRate) / 12.0);
        const double hz = 660.0 * fall * bend;
        if (i % 16 == 0) filter.Tune(600.0 + 3400.0 * Decay(t, 0.4), 0.8, kRate);
        const double amp = std::min(1.0, t / 0.02) * (t < 0.3 ? 1.0 : Decay(t - 0.3, 0.4));
        const float voices = upper.Next(hz, kRate) + 0.7f * lower.Next(hz * 0.8409, kRate);
        out.Add(0, i, static_cast<float>(amp) * filter.Process(voices));
    }
    AddRoom(out, 0.55f, 0.35f);
    return Finish(std::move(out), 0.75f);
}

// Time slows: air rushes past as a band of noise falls from 4 kHz to 250 Hz, while a low tone
// sinks from 110 Hz to 55 Hz, like a tape being stopped.
SampleBuffer SoundEffects::SlowMotion() {
    SampleBuffer out = Mono(1.1);
    NoiseGenerator noise(777);
    StateVariableFilter band(FilterMode::BandPass);
    Oscillator low(Waveform::Sine), body(Waveform::Saw);
    StateVariableFilter bodyFilter(FilterMode::LowPass);
    bodyFilter.Tune(300, 0.7, kRate);
    for (long i = 0; i < out.Frames(); ++i) {
        const double t = i / kRate;
        const double progress = t / out.Seconds();
        if (i % 16 == 0) band.Tune(4000.0 * std::pow(250.0 / 4000.0, progress), 2.0, kRate);
        const double swell = std::min(1.0, t / 0.15) * (1.0 - progress);
        const float whoosh = static_cast<float>(1.6 * swell) * band.Process(noise.Next());
        const double hz = 110.0 * std::pow(0.5, progress);
        const double hum = std::min(1.0, t / 0.2) * std::pow(1.0 - progress, 0.7);
        const float tone = static_cast<float>(0.6 * hum) *
                           (low.Next(hz, kRate) + 0.5f * bodyFilter.Process(body.Next(hz, kRate)));
        out.Add(0, i, whoosh + tone);
    }
    AddRoom(out, 0.5f, 0.25f);
    return Finish(std::move(out), 0.7f);
}

SampleBuffer SoundEffects::UiClick() {
    SampleBuffer out = Mono(0.07);
    AddModes(out, {{1800, 0.008, 0.7, 0.0}, {900, 0.015, 0.5, 0.05}});
    AddClick(out, 0, 0.002, 3000, 0.3, 61);
    return Finish(std::move(out), 0.45f);
}

// A fifth stepping down on a soft sine, each note plucked and fading: the aim is let go.
SampleBuffer SoundEffects::AimCancel() {
    SampleBuffer out = Mono(0.22);
    AddModes(out, {{880, 0.035, 0.8, 0.0}, {1760, 0.015, 0.15, 0.0}});
    AddModes(out, {{587, 0.05, 0.9, 0.0}, {1174, 0.02, 0.15, 0.0}}, 0.07);
    return Finish(std::move(out), 0.5f);
}

// A major arpeggio rising an octave and a bell on top: the best score is beaten.
SampleBuffer SoundEffects::NewBest() {
    SampleBuffer out = Mono(0.9);
    const double notes[] = {523.3, 659.3, 784.0, 1046.5};
    for (int i = 0; i < 4; ++i)
        AddModes(out, {{notes[i], 0.12, 0.8, 0.0}, {notes[i] * 2, 0.05, 0.2, 0.0}}, 0.08 * i);
    AddModes(out, {{2093.0, 0.35, 0.35, 0.0}, {3136.0, 0.2, 0.12, 0.0}}, 0.32);
    return Finish(std::move(out), 0.55f);
}

// Two struck modes a twelfth apart over a noise crack; the pitch comes from the scale's step.
SampleBuffer SoundEffects::BreakChime(int step) {
    static constexpr int kPentatonic[] = {0, 2, 4, 7, 9};  // semitones above the octave's root
    const int semitones = 12 * (step / 5) + kPentatonic[step % 5];
    const double root = 659.3 * std::pow(2.0, semitones / 12.0);  // from E5
    SampleBuffer out = Mono(0.35);
    AddModes(
        out,
        {{root, 0.09, 0.9, 0.01}, {root * 3.0, 0.03, 0.25, 0.0}, {root * 0.5, 0.04, 0.35, 0.05}});
    AddClick(out, 0, 0.012, 5200, 0.7, 41 + static_cast<uint32_t>(step));
    AddRoom(out, 0.3f, 0.15f);
    return Finish(std::move(out), 0.6f);
}

}  // namespace upshot
