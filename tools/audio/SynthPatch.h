#pragma once
// The settings of one synthesiser sound ("patch"): oscillators, FM, filter, envelope and vibrato.
// The songs describe their instruments with these; SynthVoice plays one note of a patch.
#include "Envelope.h"
#include "Oscillator.h"

namespace upshot {

struct SynthPatch {
    Waveform waveform = Waveform::Saw;
    float pulseWidth = 0.5f;    ///< Pulse only, 0..1 (0.5 square, 0.25 thinner and brighter)
    int unison = 1;             ///< detuned copies of the oscillator, 1..7
    float detuneCents = 0;      ///< total spread of the copies, cents
    float stereoWidth = 0;      ///< how far the copies fan out across the stereo field, 0..1
    float subLevel = 0;         ///< sine one octave below, 0..1 of the main level
    float fmRatio = 0;          ///< modulator / carrier frequency; 0 switches FM off
    float fmIndex = 0;          ///< FM depth at the note's start, in carrier cycles
    float fmDecay = 0.5f;       ///< s, time constant of the FM depth (bells brighten then mellow)
    Envelope amp;               ///< loudness over the note
    float cutoff = 16000;       ///< Hz, low-pass cutoff at rest
    float cutoffEnv = 0;        ///< Hz added at the note's start, falling away with `filterDecay`
    float filterDecay = 0.3f;   ///< s, time constant of the cutoff envelope
    float resonance = 0.7f;     ///< filter Q, 0.5 soft .. 6 squelchy
    float vibratoHz = 0;        ///< Hz
    float vibratoCents = 0;     ///< depth, cents
    float vibratoDelay = 0.3f;  ///< s before the vibrato fades in
    float drive = 0;            ///< soft saturation, 0 clean .. 1 gritty
    float gain = 0.2f;          ///< output level of one note at full velocity
};

}  // namespace upshot
