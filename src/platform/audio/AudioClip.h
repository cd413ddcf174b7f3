#pragma once
// A loaded sound, shared by handle (std::shared_ptr<AudioClip>) between everything that plays it.
// A clip that could not be loaded is a silent placeholder: valid() is false and its length is 0,
// so callers can hold and "play" it without special cases.
#include <memory>
#include <string>

namespace upshot {

class AudioClip {
public:
    /// A loaded clip: `resourcePath` as asked for, `filePath` it was read from, length in seconds.
    AudioClip(std::string resourcePath, std::string filePath, float lengthSeconds);
    /// The silent stand-in for a clip that could not be loaded.
    static std::shared_ptr<AudioClip> Placeholder(std::string resourcePath);

    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }  ///< bare name, e.g. "collision1"
    const std::string& resourcePath() const {
        return resourcePath_;
    }  ///< e.g. "Res/Audio/FX/collision1"
    const std::string& filePath() const {
        return filePath_;
    }                                         ///< file on disk; empty for a placeholder
    float length() const { return length_; }  ///< s
    bool valid() const { return valid_; }     ///< false for a placeholder

private:
    std::string resourcePath_;
    std::string name_;
    std::string filePath_;
    float length_;
    bool valid_;
};

}  // namespace upshot
