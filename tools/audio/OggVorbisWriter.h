#pragma once
// Writes a SampleBuffer as an Ogg Vorbis file through Debian's libvorbis: the music is streamed
// by the game and takes about a tenth of the room its WAV would.
#include <string>

#include "SampleBuffer.h"

namespace upshot {

class OggVorbisWriter {
public:
    /// Encodes `buffer` at variable bit rate `quality` (-0.1 .. 1; 0.4 is about 128 kbit/s stereo)
    /// into `path`; false (and a message on standard error) when it cannot be encoded or written.
    /// The same samples always give the same bytes.
    static bool Write(const std::string& path, const SampleBuffer& buffer, float quality = 0.4f);
};

}  // namespace upshot
