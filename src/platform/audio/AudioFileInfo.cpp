#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace upshot {
namespace {

constexpr uint16_t kWavPcm = 1;
constexpr uint16_t kWavFloat = 3;
constexpr uint16_t kWavExtensible = 0xFFFE;
constexpr long kOggTailSearch =
    65536;  // the last Ogg page header sits within this many bytes of the end

uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t U64(const unsigned char* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

bool ReadBytes(std::istream& in, unsigned char* out, size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    // A short read gives false, so callers never go on with a partly filled buffer.
    return static_cast<size_t>(in.gcount()) == count;
}

bool ValidShape(int rate, int channels) {
    return rate > 0 && rate <= 384000 && channels > 0 && channels <= 8;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    const long size = static_cast<long>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 4> magic{};
    if (!ReadBytes(in, magic.data(), magic.size())) {
        error = "file too short to be a sound";
        return std::nullopt;
    }
    in.seekg(0);
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return ReadWav(in, size, error);
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return ReadOgg(in, size, error);
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

// RIFF: "RIFF" size "WAVE", then chunks (4-byte tag, 4-byte size, body padded to even length).
// The "fmt " chunk gives the shape, the "data" chunk's size the length.
std::optional<AudioFileInfo> AudioFileInfo::ReadWav(std::istream& in, long fileSize,
                                                    std::string& error) {
    unsigned char header[12];
    if (!ReadBytes(in, header, 12) || std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    AudioFileInfo info;
    int blockAlign = 0;
    long position = 12;
    while (position + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(position);
        if (!ReadBytes(in, chunk, 8)) break;
        const long size = static_cast<long>(U32(chunk + 4));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !ReadBytes(in, fmt, 16)) break;
            const uint16_t format = U16(fmt);
            if (format != kWavPcm && format != kWavFloat && format != kWavExtensible) {
                error = "unsupported WAV encoding " + std::to_string(format);
                return std::nullopt;
            }
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            blockAlign = U16(fmt + 12);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (blockAlign <= 0 || !ValidShape(info.sampleRate, info.channels)) break;
            // A file cut short keeps what it has: the length is what is really there.
            const long available = std::min(size, fileSize - position - 8);
            info.frames = available / blockAlign;
            info.cutShort = available < size;
            return info;
        }
        position += 8 + size + (size & 1);
    }
    error = "damaged WAV file (no valid format and data chunks)";
    return std::nullopt;
}

// Ogg Vorbis: the first page carries the identification header (rate, channels); the granule
// position of the last page is the total number of samples per channel.
std::optional<AudioFileInfo> AudioFileInfo::ReadOgg(std::istream& in, long fileSize,
                                                    std::string& error) {
    unsigned char page[27 + 255];
    if (!ReadBytes(in, page, 27) || !ReadBytes(in, page + 27, page[26])) {
        error = "damaged Ogg file";
        return std::nullopt;
    }
    unsigned char ident[23];
    if (!ReadBytes(in, ident, sizeof ident) || ident[0] != 1 ||
        std::memcmp(ident + 1, "vorbis", 6) != 0) {
        error = "an Ogg file without Vorbis audio";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.channels = ident[11];
    info.sampleRate = static_cast<int>(U32(ident + 12));
    if (!ValidShape(info.sampleRate, info.channels)) {
        error = "damaged Vorbis header";
        return std::nullopt;
    }

    const long tail = std::min(fileSize, kOggTailSearch);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    in.clear();
    in.seekg(fileSize - tail);
    if (!ReadBytes(in, end.data(), end.size())) {
        error = "damaged Ogg file";
        return std::nullopt;
    }
    for (long i = tail - 27; i >= 0; --i) {
        if (std::memcmp(&end[static_cast<size_t>(i)], "OggS", 4) != 0) continue;
        const uint64_t granule = U64(&end[static_cast<size_t>(i) + 6]);
        if (granule == UINT64_MAX) continue;  // a page on which no packet ends
        info.frames = static_cast<long>(granule);
        // A whole stream's last page says it is the last; the file stops earlier when none does.
        constexpr unsigned char kEndOfStream = 0x04;
        info.cutShort = (end[static_cast<size_t>(i) + 5] & kEndOfStream) == 0;
        return info;
    }
    error = "damaged Ogg file (no final page)";
    return std::nullopt;
}

}  // namespace upshot
