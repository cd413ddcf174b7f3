#include "DrumKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "NoiseGenerator.h"
#include "Oscillator.h"
#include "StateVariableFilter.h"

namespace upshot {
namespace {

// Each hit gets its own noise, seeded from where it sits, so two hits never sound identical and
// every build still writes the same file.
NoiseGenerator NoiseFor(long first, DrumSound sound) {
    return NoiseGenerator(static_cast<uint32_t>(first) * 2654435761u ^
                          (static_cast<uint32_t>(sound) + 1) * 40503u);
}

long Samples(double seconds, const SampleBuffer& out) {
    return std::lround(seconds * out.SampleRate());
}

}  // namespace

void DrumKit::Hit(DrumSound sound, double seconds, float velocity, SampleBuffer& out) {
    const long first = std::lround(seconds * out.SampleRate());
    switch (sound) {
        case DrumSound::Kick: Kick(first, velocity, out); break;
        case DrumSound::Snare: Snare(first, velocity, out); break;
        case DrumSound::Clap: Clap(first, velocity, out); break;
        case DrumSound::ClosedHat: Hat(first, velocity, 0.025f, out); break;
        case DrumSound::OpenHat: Hat(first, velocity, 0.18f, out); break;
        case DrumSound::Shaker: Shaker(first, velocity, out); break;
        case DrumSound::Tom: Tom(first, velocity, out); break;
        case DrumSound::Crash: Crash(first, velocity, out); break;
    }
}

// A sine that drops from a punchy 160 Hz to a 48 Hz boom, with a tiny click for definition.
void DrumKit::Kick(long first, float velocity, SampleBuffer& out) {
    const double rate = out.SampleRate();
    Oscillator body(Waveform::Sine);
    NoiseGenerator noise = NoiseFor(first, DrumSound::Kick);
    for (long i = 0, n = Samples(0.5, out); i < n; ++i) {
        const double t = i / rate;
        const double frequency = 48.0 + 112.0 * std::exp(-t / 0.035);
        const float amp = static_cast<float>(std::exp(-t / 0.22) * std::min(1.0, t / 0.002));
        const float click =
            t < 0.004 ? 0.25f * noise.Next() * static_cast<float>(1.0 - t / 0.004) : 0.0f;
        const float s = std::tanh(1.6f * amp * body.Next(frequency, rate)) + click;
        out.AddPanned(first + i, 0.85f * velocity * s, 0.0f);
    }
}

// A short tuned body under a burst of bright noise.
void DrumKit::Snare(long first, float velocity, SampleBuffer& out) {
    const double rate = out.SampleRate();
    Oscillator body(Waveform::Triangle);
    NoiseGenerator noise = NoiseFor(first, DrumSound::Snare);
    StateVariableFilter hiss(FilterMode::HighPass);
    hiss.Tune(1800, 0.7, rate);
    for (long i = 0, n = Samples(0.3, out); i < n; ++i) {
        const double t = i / rate;
        const float tone =
            0.5f * static_cast<float>(std::exp(-t / 0.05)) * body.Next(190.0 - 30.0 * t, rate);
        const float rattle =
            0.55f * static_cast<float>(std::exp(-t / 0.085)) * hiss.Process(noise.Next());
        out.AddPanned(first + i, velocity * (tone + rattle), 0.05f);
    }
}

// Three quick noise slaps, then a short tail: the way a room answers a handclap.
void DrumKit::Clap(long first, float velocity, SampleBuffer& out) {
    const double rate = out.SampleRate();
    NoiseGenerator noise = NoiseFor(first, DrumSound::Clap);
    StateVariableFilter band(FilterMode::BandPass);
    band.Tune(1300, 1.2, rate);
    for (long i = 0, n = Samples(0.35, out); i < n; ++i) {
        const double t = i / rate;
        const double slap = std::fmod(t, 0.011);
        const double amp = t < 0.033 ? std::exp(-slap / 0.003) : std::exp(-(t - 0.033) / 0.09);
        out.AddPanned(first + i,
                      1.4f * velocity * static_cast<float>(amp) * band.Process(noise.Next()),
                      -0.1f);
    }
}

// High-passed noise; `decay` (s) makes it closed (short) or open (ringing).
void DrumKit::Hat(long first, float velocity, float decay, SampleBuffer& out) {
    const double rate = out.SampleRate();
    NoiseGenerator noise = NoiseFor(first, DrumSound::ClosedHat);
    StateVariableFilter air(FilterMode::HighPass);
    air.Tune(7500, 0.8, rate);
    for (long i = 0, n = Samples(decay * 6.0, out); i < n; ++i) {
        const double t = i / rate;
        const float amp = static_cast<float>(std::exp(-t / decay));
        out.AddPanned(first + i, 0.35f * velocity * amp * air.Process(noise.Next()), 0.3f);
    }
}

// A soft swell of band-passed noise, like seeds in a gourd.
void DrumKit::Shaker(long first, float velocity, SampleBuffer& out) {
    const double rate = out.SampleRate();
    NoiseGenerator noise = NoiseFor(first, DrumSound::Shaker);
    StateVariableFilter band(FilterMode::BandPass);
    band.Tune(6000, 1.5, rate);
    for (long i = 0, n = Samples(0.12, out); i < n; ++i) {
        const double t = i / rate;
        const double amp = t < 0.015 ? t / 0.015 : std::exp(-(t - 0.015) / 0.03);
        out.AddPanned(first + i,
                      0.4f * velocity * static_cast<float>(amp) * band.Process(noise.Next()),
                      -0.35f);
    }
}

// A low, round drum for fills.
void DrumKit::Tom(long first, float velocity, SampleBuffer& out) {
    const double rate = out.SampleRate();
    Oscillator body(Waveform::Sine);
    for (long i = 0, n = Samples(0.45, out); i < n; ++i) {
        const double t = i / rate;
        const double frequency = 95.0 + 60.0 * std::exp(-t / 0.06);
        const float amp = static_cast<float>(std::exp(-t / 0.16) * std::min(1.0, t / 0.002));
        out.AddPanned(first + i, 0.7f * velocity * amp * body.Next(frequency, rate), -0.2f);
    }
}

// Bright noise with a metallic ring of detuned squares, fading over a second and a half.
void DrumKit::Crash(long first, float velocity, SampleBuffer& out) {
    const double rate = out.SampleRate();
    NoiseGenerator noise = NoiseFor(first, DrumSound::Crash);
    StateVariableFilter air(FilterMode::HighPass);
    air.Tune(4500, 0.7, rate);
    Oscillator metal[3] = {Oscillator(Waveform::Pulse), Oscillator(Waveform::Pulse),
                           Oscillator(Waveform::Pulse)};
    const double partials[3] = {3150.0, 4470.0, 5830.0};
    for (long i = 0, n = Samples(1.8, out); i < n; ++i) {
        const double t = i / rate;
        float ring = 0;
        for (int k = 0; k < 3; ++k) ring += metal[k].Next(partials[k], rate);
        const float amp = static_cast<float>(std::exp(-t / 0.45) * std::min(1.0, t / 0.003));
        out.AddPanned(first + i, 0.3f * velocity * amp * air.Process(noise.Next() + 0.04f * ring),
                      0.25f);
    }
}

}  // namespace upshot
