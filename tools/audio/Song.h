#pragma once
// A piece of loopable music as data: tempo, length, instrument parts and drums, and the room they
// play in. SongBook writes the game's songs with it; SongRenderer turns one into samples.
#include <string>
#include <vector>

#include "Score.h"
#include "SynthPatch.h"

namespace upshot {

struct SongPart {
    std::string name;  ///< for messages only ("pad", "lead")
    SynthPatch patch;
    std::vector<ScoreNote> notes;
    float pan = 0;        ///< -1 left .. 1 right
    float reverb = 0.2f;  ///< send to the room, 0..1
    float delay = 0;      ///< send to the echo, 0..1
    float duck = 0;       ///< how far the kick pushes this part down (pumping), 0..1
};

struct Song {
    std::string name;  ///< file name without extension, e.g. "Level_1"
    double bpm = 120;  ///< beats per minute
    int bars = 8;
    int beatsPerBar = 4;
    std::vector<SongPart> parts{};
    std::vector<DrumHit> drums{};
    float drumLevel = 1;          ///< drum bus level
    float drumReverb = 0.08f;     ///< drum send to the room
    float roomSize = 0.6f;        ///< 0..1, see Reverb
    float roomDamping = 0.5f;     ///< 0..1, see Reverb
    float reverbLevel = 1;        ///< level of the room's return
    double delayBeats = 0.75;     ///< time between echoes, beats
    float delayFeedback = 0.35f;  ///< 0..0.9
    float loudness = -14;         ///< dBFS, RMS level to master to (quieter songs feel calmer)

    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }  ///< length, beats
    double Seconds() const { return Beats() * 60.0 / bpm; }                   ///< length, s
};

}  // namespace upshot
