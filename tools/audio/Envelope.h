#pragma once
// An attack-decay-sustain-release envelope evaluated in closed form: the level at any time after
// the note starts, given how long the note is held. Times in seconds, levels 0..1.
namespace upshot {

struct Envelope {
    float attack = 0.005f;  ///< s from silence to full level
    float decay = 0.2f;     ///< s time constant of the fall towards `sustain`
    float sustain = 0.7f;   ///< level while held, 0..1
    float release = 0.3f;   ///< s from the release to silence

    /// Level `t` seconds after the start of a note held for `held` seconds.
    float At(float t, float held) const;
    /// Seconds until the note is silent: held time plus release.
    float Length(float held) const { return held + release; }
};

}  // namespace upshot
