// The music loops: what sounds across the end of a song (a note's release, an echo) must go on at
// its start, or every loop of the level music would click and drop out at the seam.
#include <gtest/gtest.h>

#include <cmath>

#include "SongRenderer.h"

namespace upshot {
namespace {

double RmsDecibels(const SampleBuffer& buffer, double fromSeconds, double toSeconds) {
    const long first = std::lround(fromSeconds * buffer.SampleRate());
    const long last = std::lround(toSeconds * buffer.SampleRate());
    double sum = 0;
    for (long i = first; i < last; ++i) sum += std::pow(buffer.Get(0, i), 2.0);
    return 10.0 * std::log10(sum / static_cast<double>(last - first) + 1e-20);
}

SynthPatch SlowSine() {
    SynthPatch sine;
    sine.waveform = Waveform::Sine;
    sine.amp = {0.2f, 0.1f, 1.0f, 0.5f};  // slow attack, full sustain, half-second release
    sine.gain = 0.5f;
    return sine;
}

// One bar of 4/4 at 120 bpm: two seconds.
Song OneBar(SongPart part) {
    Song song{.name = "test", .bpm = 120, .bars = 1};
    song.parts = {std::move(part)};
    song.reverbLevel = 0;
    return song;
}

TEST(SongLoop, ANoteHeldToTheEndReleasesIntoTheStart) {
    const Song song = OneBar({"tone", SlowSine(), {{0, 4, 70, 1}}, 0, 0, 0, 0});
    const SampleBuffer out = SongRenderer::Render(song);

    // Just after the seam the old note's release is still at full level, while the new note's slow
    // attack has barely begun; without the wrap the start would be nearly silent.
    EXPECT_NEAR(RmsDecibels(out, 0.0, 0.01), RmsDecibels(out, 1.99, 2.0), 1.0);
    const float seamStep = std::fabs(out.Get(0, 0) - out.Get(0, out.Frames() - 1));
    EXPECT_LT(seamStep, 0.1f * out.Peak());
}

TEST(SongLoop, EchoesOfTheLastBeatSoundAfterTheSeam) {
    SongPart blip{"blip", SlowSine(), {{3, 0.25, 70, 1}}, 0, 0, 1.0f, 0};
    blip.patch.amp = {0.005f, 0.05f, 1.0f, 0.05f};
    Song song = OneBar(blip);
    song.delayBeats = 2;  // the note at beat 3 echoes at beat 5, which is beat 1 of the next loop
    song.delayFeedback = 0;
    const SampleBuffer out = SongRenderer::Render(song);

    const double note = RmsDecibels(out, 1.5, 1.6);
    EXPECT_GT(RmsDecibels(out, 0.5, 0.6), note - 12.0);  // the echo is there, a little softer
    EXPECT_LT(RmsDecibels(out, 1.0, 1.4), note - 40.0);  // and nothing else is
}

}  // namespace
}  // namespace upshot
