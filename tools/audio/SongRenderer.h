#pragma once
// Renders a Song into a stereo buffer that loops without a seam. Notes are written wrapped (a tail
// that runs past the end sounds at the start), and the echo and room run over the loop twice: the
// first pass only fills them, the second is kept, so the start already carries the end's tail.
#include <vector>

#include "SampleBuffer.h"
#include "Song.h"

namespace upshot {

class SongRenderer {
public:
    static constexpr int kSampleRate = 44100;  ///< Hz
    static constexpr float kPeakLevel =
        0.89f;  ///< loudest sample allowed after mastering (-1 dBFS)

    /// The whole song; throws std::invalid_argument if a part runs longer than the song.
    static SampleBuffer Render(const Song& song);

private:
    struct Buses {
        SampleBuffer master;      // what is heard, dry
        SampleBuffer reverbSend;  // what goes into the room
        SampleBuffer delaySend;   // what goes into the echo
    };

    // Gain over the song, 1 at rest, dipping at each kick: the "pumping" of ducked parts.
    static std::vector<float> DuckCurve(const Song& song, long frames);
    static void RenderPart(const Song& song, const SongPart& part, SampleBuffer& out);
    static std::vector<SampleBuffer> RenderParts(const Song& song, long frames);
    static void MixParts(const Song& song, std::vector<SampleBuffer>& parts, Buses& buses);
    static void MixDrums(const Song& song, Buses& buses);
    static void AddEffects(const Song& song, const SampleBuffer& reverbSend,
                           const SampleBuffer& delaySend, SampleBuffer& master);
    // Brings the mix to the song's loudness, never letting a peak above kPeakLevel.
    static void Master(const Song& song, SampleBuffer& master);
};

}  // namespace upshot
