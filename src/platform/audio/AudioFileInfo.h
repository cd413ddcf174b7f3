#pragma once
// What a sound file's header says about it (rate, channels, length) without decoding the samples.
// The null audio device uses it to give clips their true length in headless runs.
#include <iosfwd>
#include <optional>
#include <string>

namespace upshot {

struct AudioFileInfo {
    int sampleRate = 0;  ///< Hz
    int channels = 0;    ///< 1 mono, 2 stereo
    long frames = 0;     ///< samples per channel
    bool cutShort =
        false;  ///< the file stops before its end (a copy cut off): it plays what it has

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0;
    }  ///< s

    /// Reads a WAV (PCM or float) or Ogg Vorbis header; nullopt, with `error` saying why, when the
    /// file cannot be opened, is another format, or is damaged.
    static std::optional<AudioFileInfo> Read(const std::string& path, std::string& error);

private:
    static std::optional<AudioFileInfo> ReadWav(std::istream& in, long fileSize,
                                                std::string& error);
    static std::optional<AudioFileInfo> ReadOgg(std::istream& in, long fileSize,
                                                std::string& error);
};

}  // namespace upshot
