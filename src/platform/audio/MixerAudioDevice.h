#pragma once
// The audio device that really makes sound, through SDL_mixer. WAV clips are decoded in full on
// load (Mix_Chunk); Ogg clips (the music) are streamed through SDL_mixer's one music stream, which
// belongs to the group that last played one. Each voice group owns one mixer channel for its main
// voice and borrows free channels for its one-shots; when every channel is busy the mixer is given
// more.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace upshot {

class MixerAudioClip;

class MixerAudioDevice : public AudioDevice {
public:
    /// Opens the sound card and installs the mixer device; if it cannot be opened, writes one
    /// warning line and installs the null device instead. Returns the device now active.
    static AudioDevice& InstallOrFallBack();
    /// Opens the sound card (44.1 kHz stereo); null, with `error` saying why, when it cannot.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    const char* BackendName() const override { return "mixer"; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    VoiceGroupId CreateVoiceGroup() override;
    void DestroyVoiceGroup(VoiceGroupId group) override;
    void PlayFromStart(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip, bool loop,
                       float volume = 1.0f) override;
    void PlayOneShot(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                     float volume = 1.0f) override;
    void SetGroupVolume(VoiceGroupId group, float volume) override;
    float GroupVolume(VoiceGroupId group) const override;
    void StopGroup(VoiceGroupId group) override;
    bool IsGroupPlaying(VoiceGroupId group) const override;

    int ChannelCount() const {
        return static_cast<int>(channels_.size());
    }  ///< mixer channels allocated

private:
    MixerAudioDevice();

    struct Channel {
        VoiceGroupId owner = 0;  // group that last played here (0: none)
        bool main = false;       // reserved as its owner's main voice
        float volume = 1;        // the play's own volume, before the group's
    };
    struct Group {
        float volume = 1;
        int mainChannel = -1;
    };

    int TakeIdleChannel();
    void Play(int channel, VoiceGroupId group, const std::shared_ptr<AudioClip>& clip, int loops,
              float volume);
    void ApplyVolume(int channel);
    void PlayMusic(VoiceGroupId group, const MixerAudioClip& clip, int loops, float volume);
    void ApplyMusicVolume();
    bool OwnsMusic(VoiceGroupId group) const { return group != 0 && musicOwner_ == group; }

    std::vector<Channel> channels_;
    std::map<VoiceGroupId, Group> groups_;
    VoiceGroupId nextGroup_ = 1;
    VoiceGroupId musicOwner_ = 0;  // the group whose clip the music stream plays (0: none)
    float musicVolume_ = 1;        // that play's own volume, before the group's
    std::vector<std::weak_ptr<MixerAudioClip>> clips_;  // to free their samples before closing
};

}  // namespace upshot
