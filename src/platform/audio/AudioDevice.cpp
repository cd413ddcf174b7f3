#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

std::unique_ptr<AudioDevice>& ActiveDevice() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

AudioDevice& AudioDevice::Active() {
    if (!ActiveDevice()) ActiveDevice() = std::make_unique<NullAudioDevice>();
    return *ActiveDevice();
}

void AudioDevice::Replace(std::unique_ptr<AudioDevice> device) {
    ActiveDevice().reset();  // the old device stops and closes before the new one becomes active
    ActiveDevice() = std::move(device);
}

void AudioDevice::Shutdown() { ActiveDevice().reset(); }

std::string AudioDevice::FindClipFile(const std::string& resourcePath) {
    return ContentPaths::Find(resourcePath, {".wav", ".ogg"});
}

// Reported once per clip: a missing effect is asked for at every hit, the log must not fill up.
std::shared_ptr<AudioClip> AudioDevice::FailedClip(const std::string& resourcePath,
                                                   const std::string& why) {
    if (reportedMissing_.insert(resourcePath).second)
        Log::Errorf("audio: cannot load clip \"{}\": {}; it plays as silence", resourcePath, why);
    return AudioClip::Placeholder(resourcePath);
}

}  // namespace upshot
