/*
 * Composes the five songs as data, without making any sound. Each level function reads its chords,
 * melody and sometimes separate bass roots through Bars, expands them with Score, and joins the
 * notes to an instrument and mix settings in Part. It then appends drums and sets the room, echo
 * and loudness. A song's bar count appears in the Song, in its Bars calls and in its drum ranges,
 * so a change of length must reach all of them.
 */
#include "SongBook.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace upshot {
namespace {

// ---- instruments ---------------------------------------------------------------------------

SynthPatch WarmPad(float cutoff, float gain) {
    // SuperSaw starts from this patch, so a change to the waveform or resonance here is heard
    // there too.
    SynthPatch p;
    p.waveform = Waveform::Saw;
    p.unison = 3;
    p.detuneCents = 14;
    p.stereoWidth = 0.7f;
    p.amp = {0.9f, 1.5f, 0.8f, 1.4f};
    p.cutoff = cutoff;
    p.resonance = 0.6f;
    p.gain = gain;
    return p;
}

// Keeps the saw wave and resonance of WarmPad, and replaces the voice count, detuning, width and
// envelope.
SynthPatch SuperSaw(float cutoff, float gain) {
    SynthPatch p = WarmPad(cutoff, gain);
    p.unison = 7;
    p.detuneCents = 32;
    p.stereoWidth = 0.9f;
    p.amp = {0.08f, 0.6f, 0.85f, 0.5f};
    return p;
}

// FM with a 3.5 ratio: a struck, glassy bell that mellows as the modulation fades.
SynthPatch GlassBell(float gain) {
    SynthPatch p;
    p.waveform = Waveform::Sine;
    p.fmRatio = 3.5f;
    p.fmIndex = 0.22f;
    p.fmDecay = 0.35f;
    p.amp = {0.003f, 0.9f, 0.0f, 0.9f};
    p.gain = gain;
    return p;
}

// FM with a 1:1 ratio: a soft electric piano.
SynthPatch SoftKeys(float gain) {
    // Only the sine waveform and the gain survive from GlassBell; the FM settings and the envelope
    // are replaced.
    SynthPatch p = GlassBell(gain);
    p.fmRatio = 1.0f;
    p.fmIndex = 0.25f;
    p.fmDecay = 0.25f;
    p.amp = {0.004f, 0.45f, 0.0f, 0.35f};
    return p;
}

// The caller picks the wave: Level3 passes a saw, the other users a pulse. The pulse width is set
// in either case.
SynthPatch Pluck(Waveform wave, float cutoff, float sweep, float gain) {
    SynthPatch p;
    p.waveform = wave;
    p.pulseWidth = 0.3f;
    p.amp = {0.002f, 0.18f, 0.0f, 0.12f};
    p.cutoff = cutoff;
    p.cutoffEnv = sweep;
    p.filterDecay = 0.09f;
    p.resonance = 1.1f;
    p.gain = gain;
    return p;
}

// The source is a triangle wave despite the name, with a fixed cutoff that callers cannot change.
SynthPatch SineBass(float gain) {
    SynthPatch p;
    p.waveform = Waveform::Triangle;
    p.amp = {0.015f, 0.6f, 0.75f, 0.18f};
    p.cutoff = 420;
    p.gain = gain;
    return p;
}

// Cutoff and sweep are separate so that each song can set its own bite: Level4 starts at 300 and
// sweeps by 1400, LevelInfinite starts higher at 500 and sweeps by only 900.
SynthPatch SawBass(float cutoff, float sweep, float gain) {
    SynthPatch p;
    p.waveform = Waveform::Saw;
    p.subLevel = 0.6f;
    p.amp = {0.003f, 0.25f, 0.6f, 0.06f};
    p.cutoff = cutoff;
    p.cutoffEnv = sweep;
    p.filterDecay = 0.11f;
    p.resonance = 1.4f;
    p.drive = 0.3f;
    p.gain = gain;
    return p;
}

SynthPatch Flute(float gain) {
    SynthPatch p;
    p.waveform = Waveform::Triangle;
    p.amp = {0.05f, 0.4f, 0.8f, 0.25f};
    p.cutoff = 3200;
    p.vibratoHz = 5.0f;
    p.vibratoCents = 16;
    p.vibratoDelay = 0.25f;
    p.gain = gain;
    return p;
}

// A width of 0.5 is a true square, as in Level3; the 0.25 used by Level4 and LevelInfinite is a
// thinner pulse.
SynthPatch SquareLead(float pulseWidth, float gain) {
    SynthPatch p;
    p.waveform = Waveform::Pulse;
    p.pulseWidth = pulseWidth;
    p.amp = {0.006f, 0.3f, 0.65f, 0.15f};
    p.cutoff = 2400;
    p.cutoffEnv = 2500;
    p.filterDecay = 0.15f;
    p.vibratoHz = 5.5f;
    p.vibratoCents = 14;
    p.vibratoDelay = 0.18f;
    p.gain = gain;
    return p;
}

SynthPatch HeroLead(float gain) {
    SynthPatch p;
    p.waveform = Waveform::Saw;
    p.unison = 3;
    p.detuneCents = 12;
    p.stereoWidth = 0.3f;
    p.amp = {0.01f, 0.4f, 0.75f, 0.2f};
    p.cutoff = 2600;
    p.cutoffEnv = 2800;
    p.filterDecay = 0.2f;
    p.resonance = 0.9f;
    p.vibratoHz = 5.5f;
    p.vibratoCents = 20;
    p.vibratoDelay = 0.2f;
    p.drive = 0.2f;
    p.gain = gain;
    return p;
}

// ---- helpers -------------------------------------------------------------------------------

// Parses a line of the score and checks that it fills exactly `bars` bars of 4/4, so a slip in the
// notation stops the build instead of shifting every bar after it.
std::vector<ScoreChord> Bars(int bars, std::string_view text) {
    // Malformed tokens already throw here, before the length is checked.
    std::vector<ScoreChord> chords = Score::Parse(text);
    // Eight bars must come to 8 * 4 = 32 beats, with a tiny allowance for floating-point sums. The
    // 4 is fixed and does not follow a song's beatsPerBar.
    if (std::abs(Score::Beats(chords) - bars * 4.0) > 1e-9)
        throw std::invalid_argument("score line of " + std::to_string(Score::Beats(chords) / 4.0) +
                                    " bars where " + std::to_string(bars) +
                                    " are needed: " + std::string(text.substr(0, 40)) + "...");
    return chords;
}

// Takes its notes by value, so the caller's list stays at its own pitch; Level4 relies on this to
// use one melody twice.
std::vector<ScoreNote> Transposed(std::vector<ScoreNote> notes, int semitones) {
    for (ScoreNote& note : notes) note.midi += semitones;
    return notes;
}

// Keeps the remaining notes at their original beats, so they stay in step with the other parts. A
// note that starts earlier is dropped even if it would still be sounding at firstBeat.
std::vector<ScoreNote> From(double firstBeat, std::vector<ScoreNote> notes) {
    std::erase_if(notes, [&](const ScoreNote& n) { return n.beat < firstBeat; });
    return notes;
}

// Every pitch moves by the same amount, so the lowest-first order that Score needs is kept, and
// rests stay empty.
std::vector<ScoreChord> Transposed(std::vector<ScoreChord> chords, int semitones) {
    for (ScoreChord& chord : chords)
        for (int& midi : chord.pitches) midi += semitones;
    return chords;
}

// Bars count from 0 and endBar is excluded. Hits are appended, so two calls covering the same bar
// with the same sound add up; a fill needs its own range.
void AddDrums(Song& song, DrumSound sound, const char* pattern, int firstBar, int endBar) {
    for (const DrumHit& hit : Score::Drums(sound, pattern, firstBar, endBar, song.beatsPerBar))
        song.drums.push_back(hit);
}

// The values are matched to SongPart's fields by position, so the order here must follow the
// struct. The defaults leave a part without echo and unaffected by the kick.
SongPart Part(const char* name, const SynthPatch& patch, std::vector<ScoreNote> notes, float pan,
              float reverb, float delay = 0, float duck = 0) {
    return {name, patch, std::move(notes), pan, reverb, delay, duck};
}

}  // namespace

// A slow lullaby: a bell melody over a drifting pad, a low hum of bass and a whisper of shaker.
Song SongBook::Level1() {
    // Eight bars of four beats at 80 bpm last 32 * 60 / 80 = 24 seconds.
    Song song{.name = "Level_1", .bpm = 80, .bars = 8};
    // Bar four holds two half-bar chords. Patterns restart on each, so the bass plays its root
    // twice there and never reaches the fifth.
    const auto chords = Bars(
        8,
        "[F3 A3 C4 E4]:8 | [D3 F3 A3 C4]:8 | [Bb2 F3 A3 D4]:8 | [C3 F3 G3 C4]:4 [C3 E3 G3 C4]:4 |"
        "[F3 A3 C4 E4]:8 | [A2 E3 G3 C4]:8 | [Bb2 F3 A3 D4]:8 | [C3 E3 G3 Bb3]:8");
    const auto melody =
        Bars(8,
             "C6:2 A5:2 G5:2 F5:2 | A5:4 -:2 D5:2 | F5:3 E5:1 D5:2 F5:2 | G5:4 E5:4 |"
             "C6:2 A5:2 G5:2 A5:2 | E5:4 -:2 C5:2 | D5:3 F5:1 A5:2 G5:2 | E5:4 G5:2 Bb5:2");
    // The keys play eight half-beat steps, one pass of the pattern per full-bar chord. Index 4 on
    // these four-note chords is the lowest tone an octave up. The bass drops the chord's lowest
    // note an octave, F3 (53) to F2 (41).
    song.parts = {
        Part("pad", WarmPad(900, 0.07f), Score::Held(chords, 1.0f), 0.0f, 0.5f),
        Part("bell", GlassBell(0.16f), Score::Held(melody, 0.85f), 0.15f, 0.45f, 0.35f),
        Part("keys", SoftKeys(0.07f),
             Score::Arpeggio(Transposed(chords, 12), {0, 2, 1, 3, 2, 4, 3, 1}, 0.5, 0.9, 0.7f),
             -0.35f, 0.4f, 0.15f),
        Part("bass", SineBass(0.3f), Score::Bassline(chords, "x.......5.......", -12, 0.95, 0.9f),
             0.0f, 0.05f),
    };
    // Steps 2, 6, 10 and 14 fall halfway between the beats. There is no kick in this song, so
    // nothing is ducked.
    AddDrums(song, DrumSound::Shaker, "..o...o...o...o.", 0, 8);
    song.drumLevel = 0.45f;
    song.roomSize = 0.85f;
    song.roomDamping = 0.6f;
    song.reverbLevel = 1.2f;
    // Three sixteenths, or 0.75 * 60 / 80 = 0.5625 seconds between echoes.
    song.delayBeats = 0.75;
    song.delayFeedback = 0.4f;
    // The lowest target of the five songs, an RMS of about 0.126 of full scale.
    song.loudness = -18.0f;
    return song;
}

// Bright and flowing: plucked chords in sixteenths, a vibrato flute and a light, steady kit.
Song SongBook::Level2() {
    Song song{.name = "Level_2", .bpm = 96, .bars = 12};
    const auto chords =
        Bars(12,
             "[G3 B3 D4]:8 | [F#3 A3 D4]:8 | [E3 G3 B3 D4]:8 | [C3 G3 D4 E4]:8 |"
             "[G3 B3 D4]:8 | [D3 F#3 A3]:8 | [C3 E3 G3]:8 | [D3 F#3 A3]:8 |"
             "[E3 G3 B3]:8 | [C3 E3 G3]:8 | [B2 D3 G3]:8 | [D3 G3 A3]:4 [D3 F#3 A3]:4");
    const auto melody =
        Bars(12,
             "D5:3 B4:1 D5:2 G5:2 | F#5:4 E5:2 D5:2 | E5:3 D5:1 B4:2 G4:2 | E5:2 D5:6 |"
             "B4:2 D5:2 G5:3 A5:1 | F#5:4 A5:2 F#5:2 | G5:3 E5:1 C5:2 E5:2 | D5:6 -:2 |"
             "B5:3 A5:1 G5:2 E5:2 | G5:4 E5:2 C5:2 | D5:3 B4:1 D5:2 G5:2 | A4:4 F#4:2 A4:2");
    // Pattern index 3 is the top tone of a four-note chord, but on a triad it is the lowest tone
    // an octave up, so the same pattern fits both. The bass takes the lowest chord note, which is
    // not always the root: bar two has F sharp under a D chord.
    song.parts = {
        Part("pad", WarmPad(1200, 0.05f), Score::Held(chords, 1.0f), 0.0f, 0.4f),
        Part("pluck", Pluck(Waveform::Pulse, 700, 3500, 0.09f),
             Score::Arpeggio(Transposed(chords, 12), {0, 1, 2, 3, 1, 2, 3, 4}, 0.25, 0.8, 0.8f),
             -0.3f, 0.25f, 0.3f),
        Part("flute", Flute(0.15f), Score::Held(melody, 0.9f, 0.95), 0.2f, 0.35f, 0.25f),
        Part("bass", SineBass(0.3f), Score::Bassline(chords, "x.......x...x...", -12, 0.8, 0.9f),
             0.0f, 0.03f),
    };
    // No part here sets a duck amount, so this kick is heard without pushing the others down.
    AddDrums(song, DrumSound::Kick, "x.......x.......", 0, 12);
    AddDrums(song, DrumSound::Snare, "....o.......o...", 0, 12);
    AddDrums(song, DrumSound::ClosedHat, "..x...x...x...x.", 0, 12);
    AddDrums(song, DrumSound::Shaker, "o.o.o.o.o.o.o.o.", 0, 12);
    song.drumLevel = 0.55f;
    // Damping and reverb level are left at the Song defaults, as in the songs that follow.
    song.roomSize = 0.7f;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.3f;
    song.loudness = -16.5f;
    return song;
}

// The climb gets serious: eighth-note saw bass, a square-wave lead and a full kit with fills.
Song SongBook::Level3() {
    Song song{.name = "Level_3", .bpm = 112, .bars = 12};
    const auto chords = Bars(12,
                             "[A3 C4 E4]:8 | [A3 C4 F4]:8 | [G3 C4 E4]:8 | [G3 B3 D4]:8 |"
                             "[A3 C4 E4]:8 | [A3 C4 F4]:8 | [G3 B3 D4]:8 | [G#3 B3 E4]:8 |"
                             "[A3 D4 F4]:8 | [A3 C4 F4]:8 | [G3 B3 D4]:8 | [G#3 B3 E4]:8");
    // The chords are voiced close together, so their lowest note is often not the root: "[A3 C4
    // F4]" has A at the bottom of an F chord. The bass therefore has its own line of single notes,
    // each matching one chord bar.
    const auto roots = Bars(12, "A1:8 F1:8 C2:8 G1:8 A1:8 F1:8 G1:8 E1:8 D2:8 F1:8 G1:8 E1:8");
    const auto melody =
        Bars(12,
             "E5:2 A5:2 C6:2 B5:1 A5:1 | C6:4 A5:2 F5:2 | G5:2 E5:2 G5:2 C6:2 | B5:4 D6:2 B5:2 |"
             "A5:3 G5:1 A5:2 C6:2 | A5:3 G5:1 F5:2 A5:2 | G5:3 F5:1 D5:2 B4:2 | G#5:6 E5:2 |"
             "F5:2 A5:2 D6:2 C6:2 | A5:4 C6:2 A5:2 | B5:2 G5:2 D6:2 B5:2 | G#5:4 B5:2 D6:2");
    // The lead is written an octave above where it plays, so E5 (76) sounds as E4 (64). It has no
    // duck amount and holds its level while the kick dips the pad, arpeggio and bass. The roots go
    // up an octave, A1 (33) to A2 (45).
    song.parts = {
        Part("pad", WarmPad(1500, 0.05f), Score::Held(chords, 1.0f), 0.0f, 0.35f, 0.0f, 0.5f),
        Part("arp", Pluck(Waveform::Saw, 900, 2500, 0.06f),
             Score::Arpeggio(Transposed(chords, 12), {0, 1, 2, 1}, 0.25, 0.6, 0.8f), 0.35f, 0.2f,
             0.25f, 0.3f),
        Part("lead", SquareLead(0.5f, 0.11f), Transposed(Score::Held(melody, 0.9f, 0.9), -12),
             -0.15f, 0.25f, 0.35f),
        Part("bass", SawBass(260, 1100, 0.22f),
             Score::Bassline(roots, "x.x.o.x.x.x.o.x.", 12, 0.75, 0.9f), 0.0f, 0.0f, 0.0f, 0.25f),
    };
    AddDrums(song, DrumSound::Crash, "X", 0, 1);
    AddDrums(song, DrumSound::Kick, "X.....x.X.......", 0, 12);
    // Stops before bar 11 so that the fill on the next line replaces that bar's pattern instead of
    // doubling it.
    AddDrums(song, DrumSound::Snare, "....X.......X...", 0, 11);
    AddDrums(song, DrumSound::Snare, "....X.......X.xx", 11, 12);
    AddDrums(song, DrumSound::ClosedHat, "x.o.x.o.x.o.x.o.", 0, 12);
    // One open hat near the end of bars 3 and 7 marks the close of each four-bar phrase.
    AddDrums(song, DrumSound::OpenHat, "..............o.", 3, 4);
    AddDrums(song, DrumSound::OpenHat, "..............o.", 7, 8);
    song.drumLevel = 0.75f;
    song.roomSize = 0.55f;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.35f;
    song.loudness = -15.5f;
    return song;
}

// The last climb and the story's end: wide pumping saws, sixteenth-note bass, a heroic lead that
// gains an octave in its second half, four on the floor and a snare roll into the loop.
Song SongBook::Level4() {
    Song song{.name = "Level_4", .bpm = 140, .bars = 16};
    // Each chord has four notes with the outer two an octave apart. The last chord is split
    // between two literals; the space before the break keeps its pitches separate.
    const auto chords =
        Bars(16,
             "[D3 F3 A3 D4]:8 | [D3 F3 Bb3 D4]:8 | [C3 F3 A3 C4]:8 | [C3 E3 G3 C4]:8 |"
             "[D3 F3 A3 D4]:8 | [D3 F3 Bb3 D4]:8 | [C3 E3 G3 C4]:8 | [C#3 E3 A3 C#4]:8 |"
             "[D3 G3 Bb3 D4]:8 | [D3 F3 Bb3 D4]:8 | [C3 F3 A3 C4]:8 | [C#3 E3 A3 C#4]:8 |"
             "[D3 G3 Bb3 D4]:8 | [D3 F3 Bb3 D4]:8 | [C3 E3 G3 C4]:8 | [D3 E3 A3 D4]:4 [C#3 E3 A3 "
             "C#4]:4");
    // The last bar keeps A in the bass while the chord above it moves from D to C sharp.
    const auto roots = Bars(
        16, "D2:8 Bb1:8 F1:8 C2:8 D2:8 Bb1:8 C2:8 A1:8 G1:8 Bb1:8 F1:8 A1:8 G1:8 Bb1:8 C2:8 A1:8");
    const auto melody =
        Bars(16,
             "D5:3 F5:1 A5:2 D6:2 | C6:2 Bb5:2 F5:4 | A5:3 C6:1 A5:2 F5:2 | E5:2 G5:2 C6:4 |"
             "D6:3 C6:1 A5:2 F5:2 | D6:3 C6:1 Bb5:2 D6:2 | E6:3 D6:1 C6:2 G5:2 | C#6:6 E6:2 |"
             "D6:4 Bb5:2 G5:2 | F6:4 D6:2 Bb5:2 | C6:3 A5:1 F5:2 A5:2 | E5:2 A5:2 C#6:4 |"
             "Bb5:3 A5:1 G5:2 D6:2 | F6:3 E6:1 D6:2 C6:2 | E6:3 D6:1 C6:2 E6:2 | E6:4 C#6:2 A5:2");
    // Shared by two parts: one plays it an octave down, the other at written pitch from halfway
    // through.
    const auto lead = Score::Held(melody, 0.95f, 0.92);
    // The arpeggio's six-step pattern does not divide a bar's 16 steps, so its peaks shift against
    // the beat until the next chord restarts it. Beat 32 is the start of bar 8, where the octave
    // lead joins. Every bass step is struck, so each note lasts 0.25 * 0.7 = 0.175 beats.
    song.parts = {
        Part("saws", SuperSaw(2600, 0.045f), Score::Held(chords, 1.0f), 0.0f, 0.3f, 0.0f, 0.75f),
        Part("arp", Pluck(Waveform::Pulse, 1200, 3000, 0.05f),
             Score::Arpeggio(Transposed(chords, 12), {0, 1, 2, 3, 2, 1}, 0.25, 0.6, 0.8f), -0.4f,
             0.2f, 0.3f, 0.5f),
        Part("lead", HeroLead(0.12f), Transposed(lead, -12), 0.0f, 0.3f, 0.35f),
        Part("lead-octave", SquareLead(0.25f, 0.05f), From(32, lead), 0.3f, 0.3f, 0.3f),
        Part("bass", SawBass(300, 1400, 0.2f),
             Score::Bassline(roots, "xxoxxxoxxxoxxxox", 12, 0.7, 0.85f), 0.0f, 0.0f, 0.0f, 0.35f),
    };
    AddDrums(song, DrumSound::Crash, "X", 0, 1);
    AddDrums(song, DrumSound::Crash, "x", 8, 9);
    // Each full-strength kick takes the saws, with duck 0.75, down to a quarter of their level,
    // and they swell back before the next beat.
    AddDrums(song, DrumSound::Kick, "X...X...X...X...", 0, 16);
    AddDrums(song, DrumSound::Clap, "....X.......X...", 0, 15);
    AddDrums(song, DrumSound::Clap, "....X.......X...", 15, 16);
    // Grows from soft to normal to accented hits over the last two beats, leading back to the
    // loop's start.
    AddDrums(song, DrumSound::Snare, "........o.o.xxXX", 15, 16);
    AddDrums(song, DrumSound::ClosedHat, "xoxoxoxoxoxoxoxo", 0, 16);
    // Enters in bar 8 together with the octave lead, lifting the second half.
    AddDrums(song, DrumSound::OpenHat, "..o...o...o...o.", 8, 16);
    // A short tom figure in the last bar before the second half.
    AddDrums(song, DrumSound::Tom, "....x.x.x.......", 7, 8);
    song.drumLevel = 0.8f;
    song.roomSize = 0.65f;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.4f;
    song.loudness = -14.0f;
    return song;
}

// Endless mode: bright chiptune arpeggios, an octave-bouncing bass and a dance beat.
Song SongBook::LevelInfinite() {
    Song song{.name = "Level_Infinite", .bpm = 126, .bars = 12};
    const auto chords =
        Bars(12,
             "[E3 G#3 B3]:8 | [E3 G#3 C#4]:8 | [E3 A3 C#4]:8 | [F#3 B3 D#4]:8 |"
             "[E3 G#3 B3]:8 | [D#3 G#3 B3]:8 | [E3 A3 C#4]:8 | [F#3 B3 D#4]:8 |"
             "[E3 G#3 C#4]:8 | [E3 A3 C#4]:8 | [E3 A3 C#4 F#4]:8 | [F#3 A3 B3 D#4]:8");
    const auto roots = Bars(12, "E2:8 C#2:8 A1:8 B1:8 E2:8 G#1:8 A1:8 B1:8 C#2:8 A1:8 F#1:8 B1:8");
    // Tokens without a length last one eighth: "B4 E5 - G#5 - F#5 E5:2" is 6 + 2 = 8 eighths. The
    // space ending a literal in mid-bar matters, as without it two tokens would join and Bars
    // would reject the line.
    const auto melody =
        Bars(12,
             "B4 E5 - G#5 - F#5 E5:2 | G#5:2 - E5 C#5:2 E5:2 | C#5 E5 A5:2 G#5 F#5 E5:2 | F#5:3 "
             "D#5 B4:4 |"
             "B4 E5 - G#5 - B5 G#5:2 | B5:2 G#5:2 D#5:2 F#5:2 | E5:2 C#5 E5 A5:2 C#6:2 | B5:6 -:2 |"
             "G#5 - G#5 E5 C#5:2 E5:2 | A5 - A5 G#5 F#5:2 E5:2 | F#5:2 A5:2 C#6:2 A5:2 | D#6:2 "
             "C#6:2 B5:2 F#5:2");
    // The pad has the deepest ducking of all the songs, falling to 0.2 of its level on each kick.
    // The eight-step arpeggio climbs past a triad, where index 4 is the middle tone an octave up,
    // and fits twice into a bar.
    song.parts = {
        Part("pad", SuperSaw(1800, 0.03f), Score::Held(chords, 1.0f), 0.0f, 0.3f, 0.0f, 0.8f),
        Part("chip-arp", Pluck(Waveform::Pulse, 3000, 3000, 0.05f),
             Score::Arpeggio(Transposed(chords, 12), {0, 1, 2, 3, 4, 3, 2, 1}, 0.25, 0.5, 0.85f),
             0.35f, 0.15f, 0.25f, 0.3f),
        Part("chip-lead", SquareLead(0.25f, 0.09f), Score::Held(melody, 0.9f, 0.85), -0.2f, 0.2f,
             0.3f),
        Part("bass", SawBass(500, 900, 0.2f),
             Score::Bassline(roots, "x.o.x.o.x.o.x.o.", 12, 0.6, 0.9f), 0.0f, 0.0f, 0.0f, 0.3f),
    };
    AddDrums(song, DrumSound::Kick, "X...X...X...X...", 0, 12);
    AddDrums(song, DrumSound::Clap, "....X.......X...", 0, 12);
    AddDrums(song, DrumSound::OpenHat, "..x...x...x...x.", 0, 12);
    // The extra hit on step 15 leads into the next bar.
    AddDrums(song, DrumSound::ClosedHat, "o.o.o.o.o.o.o.oo", 0, 12);
    song.drumLevel = 0.75f;
    song.roomSize = 0.5f;
    song.delayBeats = 0.5;
    song.delayFeedback = 0.3f;
    song.loudness = -14.5f;
    return song;
}

// Builds the songs anew on each call, and an invalid score line in one of them throws from here. A
// new song has to be added to this list by hand.
std::vector<Song> SongBook::All() {
    return {Level1(), Level2(), Level3(), Level4(), LevelInfinite()};
}

}  // namespace upshot
