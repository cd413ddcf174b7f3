#pragma once
// The game's sound effects, each synthesised from oscillators, noise and filters. All are mono at
// 44.1 kHz and start and end in silence.
#include "SampleBuffer.h"

namespace upshot {

class SoundEffects {
public:
    static constexpr int kSampleRate = 44100;  ///< Hz

    static SampleBuffer Collision1();  ///< 0.16 s: a dry wooden knock of the ball on a block
    static SampleBuffer Collision2();  ///< 0.2 s: a hollower, higher "tock" with a rubbery thud
    static SampleBuffer BallBack();    ///< 0.45 s: a springy "boing" as the ball is thrown back
    static SampleBuffer BreakPZ();     ///< 1.0 s: glass cracking into shards, then falling debris
    static SampleBuffer Dead();        ///< 1.4 s: two voices sliding down two octaves, fading
    static SampleBuffer SlowMotion();  ///< 1.1 s: a falling whoosh over a stretched low tone
    static SampleBuffer UiClick();     ///< 0.07 s: a short, soft click
    static SampleBuffer AimCancel();   ///< 0.22 s: two soft notes stepping down, "never mind"
    static SampleBuffer NewBest();  ///< 0.9 s: a bright arpeggio rising to a bell, the best beaten
    /// 0.35 s: a glassy ting with a crack under it, a block broken; `step` 0, 1, ... climbs the
    /// major pentatonic scale, so quick breaks one after another ring higher and higher.
    static SampleBuffer BreakChime(int step);
};

}  // namespace upshot
