/*
 * Builds the whole WAV image in memory, header first and then the samples, and only then touches
 * the disk. The header carries sizes computed up front from the frame and channel counts, so
 * nothing is patched afterwards. A failed write or rename is reported on standard error and
 * returned as false.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace upshot {
namespace {

// Shifting bytes out low first gives little-endian output whatever the host's byte order.
void PutU16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xffff));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Clamping comes before scaling, since a louder sample would not fit 16 bits; -1 becomes -32767,
// not -32768.
int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool WavWriter::Write(const std::string& path, const SampleBuffer& buffer) {
    const auto channels = static_cast<uint16_t>(buffer.Channels());
    const auto rate = static_cast<uint32_t>(buffer.SampleRate());
    const auto dataBytes = static_cast<uint32_t>(buffer.Frames() * channels * 2);

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // samples. One second of 44.1 kHz stereo has 176400 data bytes, giving 176436.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // size of the format block
    PutU16(out, 1);   // integer PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);                  // bytes per second
    PutU16(out, static_cast<uint16_t>(channels * 2));  // bytes per frame
    PutU16(out, 16);                                   // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Channels are interleaved frame by frame: left 0, right 0, left 1, right 1.
    for (long i = 0; i < buffer.Frames(); ++i)
        for (int c = 0; c < channels; ++c)
            PutU16(out, static_cast<uint16_t>(ToPcm16(buffer.Channel(c)[static_cast<size_t>(i)])));

    // Written beside the target and renamed over it, so an interrupted build never leaves half a
    // file.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            std::fprintf(stderr, "make_audio: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    // With an error code the rename reports failure here instead of throwing. The stream's block
    // has ended by now, so the file is closed first.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "make_audio: cannot rename %s: %s\n", temporary.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace upshot
