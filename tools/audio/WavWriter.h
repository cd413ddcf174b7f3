#pragma once
// Writes a SampleBuffer as a 16-bit PCM WAV file (RIFF, little-endian), the one format every
// mixer and browser reads.
#include <string>

#include "SampleBuffer.h"

namespace upshot {

class WavWriter {
public:
    /// Writes `buffer` to `path`, clamping samples to full scale; false (and a message on standard
    /// error) when the file cannot be written.
    static bool Write(const std::string& path, const SampleBuffer& buffer);
};

}  // namespace upshot
