#pragma once
// The songs are written as text, one token per note or chord, so they read like a lead sheet:
//   "C5 E5:2 [F3 A3 C4]:8 -:4 | G4"
// A token is a pitch ("C5", "F#3", "Bb2"), a chord in brackets, or a rest "-", with an optional
// length ":n" in eighth notes (default 1). "|" marks a bar line and is only there for the reader.
// Score turns that text into notes, and builds arpeggios, bass lines and drum parts from chords.
#include <string>
#include <string_view>
#include <vector>

#include "DrumKit.h"

namespace upshot {

struct ScoreNote {
    double beat = 0;     ///< start, in beats from the song's start
    double beats = 1;    ///< held length, beats
    int midi = 60;       ///< MIDI note number
    float velocity = 1;  ///< 0..1
};

struct ScoreChord {
    double beat = 0;           ///< start, beats
    double beats = 1;          ///< length, beats
    std::vector<int> pitches;  ///< MIDI note numbers, lowest first; empty for a rest
};

struct DrumHit {
    double beat = 0;  ///< start, beats
    DrumSound sound = DrumSound::Kick;
    float velocity = 1;
};

class Score {
public:
    /// MIDI number of a pitch name such as "C4" (60), "F#3", "Bb2"; -1 if it is not one.
    static int Pitch(std::string_view name);

    /// Chords (and single notes, as one-note chords) of `text`; throws std::invalid_argument on a
    /// bad token, naming it.
    static std::vector<ScoreChord> Parse(std::string_view text);
    /// Length of parsed chords in beats (end of the last one).
    static double Beats(const std::vector<ScoreChord>& chords);

    /// Every pitch of every chord held for the chord's length (pads, melodies).
    static std::vector<ScoreNote> Held(const std::vector<ScoreChord>& chords, float velocity,
                                       double gate = 1.0);

    /// Steps through each chord every `stepBeats`, playing chord tone `pattern[k]` (an index past
    /// the top of the chord climbs an octave); each note lasts `gate` of a step.
    static std::vector<ScoreNote> Arpeggio(const std::vector<ScoreChord>& chords,
                                           const std::vector<int>& pattern, double stepBeats,
                                           double gate, float velocity);

    /// A bass line on a sixteenth-note grid, repeating `rhythm` through each chord: 'x' plays the
    /// root, 'o' the root an octave up, '5' the fifth, '.' rests; a note lasts until the next one.
    /// `transpose` shifts the chord's lowest note (semitones).
    static std::vector<ScoreNote> Bassline(const std::vector<ScoreChord>& chords,
                                           std::string_view rhythm, int transpose, double gate,
                                           float velocity);

    /// Drum hits of `sound` on a sixteenth-note grid, `pattern` repeated from bar `firstBar` up to
    /// (not including) `endBar`: 'X' accent, 'x' normal, 'o' soft, '.' silent.
    static std::vector<DrumHit> Drums(DrumSound sound, std::string_view pattern, int firstBar,
                                      int endBar, int beatsPerBar = 4);
};

}  // namespace upshot
