/*
 * Reads the text notation into timed chords and expands chords into notes and drum hits. Parse
 * splits the text with Tokens, reads pitches through Pitches and Pitch, and advances a running
 * beat, so the chords follow one another without gaps. Held, Arpeggio and Bassline work from that
 * list, while Drums needs only its pattern. Times stay in beats here; tempo is not applied.
 */
#include "Score.h"

#include <algorithm>
#include <stdexcept>

namespace upshot {
namespace {

// A beat is a quarter note, so a length of ":8" is 8 * 0.5 = 4 beats, one bar of 4/4.
constexpr double kBeatsPerEighth = 0.5;
constexpr double kBeatsPerSixteenth = 0.25;

// Runs of separators give no empty tokens. Pitches calls this again on a chord with its brackets
// removed, where the spaces do separate.
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string current;
    int depth = 0;  // inside [ ] the spaces belong to the chord
    for (char c : text) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        const bool separator = depth == 0 && (c == ' ' || c == '\n' || c == '\t' || c == '|');
        if (!separator) current += c;
        // The clear is needed because a moved-from string has no guaranteed content.
        if (separator && !current.empty()) tokens.push_back(std::move(current)), current.clear();
    }
    if (!current.empty()) tokens.push_back(current);
    return tokens;
}

// The body must not be empty, as front() is read; Parse checks that first. The token is passed
// along for error messages.
std::vector<int> Pitches(const std::string& body, const std::string& token) {
    if (body == "-") return {};
    std::string inner = body;
    if (inner.front() == '[') {
        if (inner.back() != ']') throw std::invalid_argument("unclosed chord: " + token);
        inner = inner.substr(1, inner.size() - 2);
    }
    std::vector<int> pitches;
    for (const std::string& name : Tokens(inner)) {
        const int midi = Score::Pitch(name);
        if (midi < 0) throw std::invalid_argument("not a pitch: " + name + " in " + token);
        pitches.push_back(midi);
    }
    // Bassline takes the first pitch as its root and Arpeggio counts upwards, so the order
    // matters.
    std::sort(pitches.begin(), pitches.end());
    return pitches;
}

float Strength(char c) {
    switch (c) {
        case 'X': return 1.0f;
        case 'x': return 0.75f;
        case 'o': return 0.45f;
        default: return 0.0f;
    }
}

}  // namespace

int Score::Pitch(std::string_view name) {
    // Octave numbers change at C, so A and B are the highest entries, not the lowest.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must remain. For "C#" the size test fails first, so nothing past
    // the end is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    // "F#3" gives (3 + 1) * 12 + 6 = 54.
    return (name[i] - '0' + 1) * 12 + semitone;
}

std::vector<ScoreChord> Score::Parse(std::string_view text) {
    std::vector<ScoreChord> chords;
    double beat = 0;
    for (const std::string& token : Tokens(text)) {
        const size_t colon = token.rfind(':');
        // A colon with a bracket closing after it lies inside a chord and is no length.
        const bool hasLength =
            colon != std::string::npos && token.find(']', colon) == std::string::npos;
        const std::string body = hasLength ? token.substr(0, colon) : token;
        const double eighths = hasLength ? std::stod(token.substr(colon + 1)) : 1.0;
        if (body.empty() || eighths <= 0) throw std::invalid_argument("bad token: " + token);
        chords.push_back({beat, eighths * kBeatsPerEighth, Pitches(body, token)});
        beat += eighths * kBeatsPerEighth;
    }
    return chords;
}

// Relies on time order. A final rest counts, since Parse keeps rests as chords without pitches.
double Score::Beats(const std::vector<ScoreChord>& chords) {
    return chords.empty() ? 0.0 : chords.back().beat + chords.back().beats;
}

std::vector<ScoreNote> Score::Held(const std::vector<ScoreChord>& chords, float velocity,
                                   double gate) {
    std::vector<ScoreNote> notes;
    for (const ScoreChord& chord : chords)
        for (int midi : chord.pitches)
            notes.push_back({chord.beat, chord.beats * gate, midi, velocity});
    return notes;
}

std::vector<ScoreNote> Score::Arpeggio(const std::vector<ScoreChord>& chords,
                                       const std::vector<int>& pattern, double stepBeats,
                                       double gate, float velocity) {
    std::vector<ScoreNote> notes;
    for (const ScoreChord& chord : chords) {
        if (chord.pitches.empty() || pattern.empty()) continue;
        const int size = static_cast<int>(chord.pitches.size());
        int step = 0;
        // The pattern restarts with each chord. The small margin stops rounding in the summed beat
        // from adding a step at the chord's end; stepBeats must be positive.
        for (double beat = chord.beat; beat < chord.beat + chord.beats - 1e-9;
             beat += stepBeats, ++step) {
            const int index = pattern[static_cast<size_t>(step) % pattern.size()];
            // On a three-note chord, index 4 is tone 4 % 3 = 1, raised by 12 * (4 / 3) = 12
            // semitones.
            const int midi = chord.pitches[static_cast<size_t>(index % size)] + 12 * (index / size);
            // The first note of each chord leans in a little, so the harmony changes are felt.
            const float accent = step == 0 ? 1.0f : 0.8f;
            notes.push_back({beat, stepBeats * gate, midi, velocity * accent});
        }
    }
    return notes;
}

std::vector<ScoreNote> Score::Bassline(const std::vector<ScoreChord>& chords,
                                       std::string_view rhythm, int transpose, double gate,
                                       float velocity) {
    std::vector<ScoreNote> notes;
    if (rhythm.empty()) return notes;
    for (const ScoreChord& chord : chords) {
        if (chord.pitches.empty()) continue;
        const int root = chord.pitches.front() + transpose;
        const int steps = static_cast<int>(chord.beats / kBeatsPerSixteenth + 0.5);
        for (int step = 0; step < steps; ++step) {
            const char c = rhythm[static_cast<size_t>(step) % rhythm.size()];
            if (c == '.') continue;
            // Dots lengthen the note before them, but never past the chord: "x..." lasts four
            // sixteenths, one beat, before the gate.
            int next = step + 1;
            while (next < steps && rhythm[static_cast<size_t>(next) % rhythm.size()] == '.') ++next;
            const int midi = c == 'o' ? root + 12 : c == '5' ? root + 7 : root;
            notes.push_back({chord.beat + step * kBeatsPerSixteenth,
                             (next - step) * kBeatsPerSixteenth * gate, midi, velocity});
        }
    }
    return notes;
}

// Steps count from firstBar, so the pattern starts afresh there; one shorter than a bar repeats
// within it.
std::vector<DrumHit> Score::Drums(DrumSound sound, std::string_view pattern, int firstBar,
                                  int endBar, int beatsPerBar) {
    std::vector<DrumHit> hits;
    if (pattern.empty()) return hits;
    const int stepsPerBar = beatsPerBar * 4;
    for (int step = 0; step < (endBar - firstBar) * stepsPerBar; ++step) {
        const float strength = Strength(pattern[static_cast<size_t>(step) % pattern.size()]);
        if (strength > 0)
            hits.push_back({firstBar * beatsPerBar + step * kBeatsPerSixteenth, sound, strength});
    }
    return hits;
}

}  // namespace upshot
