// Clip lengths read from file headers, as the null device does in headless runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AudioTestFolder.h"
#include "platform/audio/AudioFileInfo.h"

namespace upshot {
namespace {

// Writes the low byte first whatever the machine's own order, as both WAV and Ogg need. The wider
// versions build on it, low half first: 22050 is 0x5622 and comes out as 22 56 00 00 from PutU32.
void PutU16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff), out += static_cast<char>(v >> 8);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v)), PutU16(out, static_cast<uint16_t>(v >> 16));
}
void PutU64(std::string& out, uint64_t v) {
    PutU32(out, static_cast<uint32_t>(v)), PutU32(out, static_cast<uint32_t>(v >> 32));
}

// A WAV file of silence; `extraChunk` puts an odd-sized "LIST" chunk before the format, as editors
// do.
std::string WavBytes(uint16_t format, int rate, int channels, long frames,
                     bool extraChunk = false) {
    // Two bytes for each sample of each channel, matching the 16 bits written in the format chunk.
    const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36. The extra chunk adds 8 + 5 + 1 = 14.
    PutU32(out, 36 + data + (extraChunk ? 14 : 0));
    out += "WAVE";
    // The chunk states 5 bytes but takes up 6, so a reader that skips only the stated size lands
    // one byte early and misses the format.
    if (extraChunk)
        out += "LIST", PutU32(out, 5), out += std::string("INFO!") + '\0';  // padded to even
    out += "fmt ";
    PutU32(out, 16);
    PutU16(out, format);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, data);
    return out + std::string(data, '\0');
}

// Builds a page with a 28-byte header and a single segment, whose length is one byte, so the
// packet must stay below 255 bytes.
std::string OggPage(uint64_t granule, const std::string& packet, char headerType = '\2') {
    std::string out = "OggS";
    out += '\0';        // version
    out += headerType;  // 2 the first page, 4 the last
    PutU64(out, granule);
    PutU32(out, 1);  // stream serial
    PutU32(out, 0);  // page sequence
    PutU32(out, 0);  // checksum (not checked by the header reader)
    out += '\1';     // one segment
    out += static_cast<char>(packet.size());
    return out + packet;
}

// The first page carries the Vorbis identification header; the last page's granule is the length.
std::string OggVorbisBytes(int rate, int channels, uint64_t frames) {
    std::string ident = "\x01vorbis";
    PutU32(ident, 0);
    ident += static_cast<char>(channels);
    PutU32(ident, static_cast<uint32_t>(rate));
    ident += std::string(13, '\0');  // bitrates, block sizes, framing
    // The middle page carries half the frames, which gives a file cut before its last page a
    // length that differs from the full one.
    return OggPage(0, ident) + OggPage(frames / 2, "audio", '\0') + OggPage(frames, "audio", '\4');
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    int rate, channels;
    double seconds;
    bool cutShort = false;
};

TEST(AudioFileInfo, ReadsLengthAndShapeFromTheHeader) {
    // The WAV cut short keeps 8000 of its 16000 data bytes, so 4000 frames at 8000 a second give
    // 0.5 s. The cut Ogg still has its middle page whole, whose granule 44100 gives 1.0 s instead
    // of 2.0.
    const HeaderCase cases[] = {
        {"mono_wav", WavBytes(1, 22050, 1, 11025), 22050, 1, 0.5},
        {"stereo_wav", WavBytes(1, 44100, 2, 55125), 44100, 2, 1.25},
        {"wav_with_extra_chunk", WavBytes(1, 48000, 2, 24000, true), 48000, 2, 0.5},
        {"wav_cut_short_keeps_what_is_there", WavBytes(1, 8000, 1, 8000).substr(0, 44 + 8000), 8000,
         1, 0.5, true},
        {"ogg_vorbis", OggVorbisBytes(44100, 2, 88200), 44100, 2, 2.0},
        {"ogg_cut_before_its_last_page", OggVorbisBytes(44100, 2, 88200).substr(0, 2 * 28 + 30 + 5),
         44100, 2, 1.0, true},
    };
    AudioTestFolder folder;
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteBytes(c.name, c.bytes);
        std::string error;
        const auto info = AudioFileInfo::Read(folder.PathOf(c.name), error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_DOUBLE_EQ(info->Seconds(), c.seconds);
        EXPECT_EQ(info->cutShort, c.cutShort);
    }
}

TEST(AudioFileInfo, RejectsWhatIsNotASoundWithAReason) {
    // The RIFF case passes its length of 12, as the string would otherwise end at the first zero
    // byte. The cut at 24 stops after the channel count, before the rate, and the one at 36 stops
    // just before "data".
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "just some words, not a sound"},
        {"riff_but_not_wave", std::string("RIFF\x04\0\0\0AVI ", 12)},
        {"header_cut_inside_format", WavBytes(1, 44100, 1, 10).substr(0, 24)},
        {"no_data_chunk", WavBytes(1, 44100, 1, 0).substr(0, 36)},
        {"zero_channels", WavBytes(1, 44100, 0, 10)},
        {"adpcm_encoding", WavBytes(2, 44100, 1, 10)},
        {"ogg_without_vorbis", OggPage(0, "OpusHead and more")},
    };
    AudioTestFolder folder;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        folder.WriteBytes(name, bytes);
        std::string error;
        EXPECT_FALSE(AudioFileInfo::Read(folder.PathOf(name), error));
        EXPECT_FALSE(error.empty());
    }
    // A file that does not exist must fail with a reason as well, just as unreadable bytes do.
    std::string error;
    EXPECT_FALSE(AudioFileInfo::Read(folder.PathOf("never_written.wav"), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace upshot
