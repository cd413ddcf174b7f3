#pragma once
// A throw-away content folder for audio tests: the content paths point into it while it lives,
// and it writes small WAV fixtures or raw bytes at resource paths.
#include <unistd.h>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "SampleBuffer.h"
#include "WavWriter.h"
#include "platform/base/ContentPaths.h"

namespace upshot {

class AudioTestFolder {
public:
    AudioTestFolder() {
        static std::atomic<int> counter{0};
        root_ =
            std::filesystem::temp_directory_path() /
            ("upshot-audio-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "generated");
        ContentPaths::SetContentRoot(root_.string());
        ContentPaths::SetGeneratedRoot((root_ / "generated").string());
    }
    ~AudioTestFolder() {
        ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
        ContentPaths::SetGeneratedRoot(UPSHOT_GENERATED_DIR);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    AudioTestFolder(const AudioTestFolder&) = delete;
    AudioTestFolder& operator=(const AudioTestFolder&) = delete;

    /// Writes a quiet 440 Hz tone of `seconds` at `relativePath` (with extension).
    void WriteTone(const std::string& relativePath, double seconds, int channels = 1,
                   int sampleRate = 22050) const {
        SampleBuffer tone(channels, std::lround(seconds * sampleRate), sampleRate,
                          BufferEdge::Clip);
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < tone.Frames(); ++i)
                tone.Channel(c)[static_cast<size_t>(i)] =
                    0.2f * static_cast<float>(std::sin(6.2831853 * 440.0 * i / sampleRate));
        const std::filesystem::path path = root_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        WavWriter::Write(path.string(), tone);
    }

    /// Writes `bytes` as they are at `relativePath`.
    void WriteBytes(const std::string& relativePath, const std::string& bytes) const {
        const std::filesystem::path path = root_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string PathOf(const std::string& relativePath) const {
        return (root_ / relativePath).string();
    }

private:
    std::filesystem::path root_;
};

}  // namespace upshot
