#pragma once
// AudioSource: an audio channel on a scene object. It plays one clip at a time from its start
// (looping or not) and any number of overlapping one-shots, at its own volume.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace upshot {

class AudioSource : public Component {
    UPSHOT_COMPONENT(AudioSource, Component)
public:
    std::shared_ptr<AudioClip> clip;  ///< what Play plays
    std::string clipPath;             ///< content: a clip to load on creation ("Res/Audio/Level_1")
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  ///< 0..1, applies at once to what is sounding
    void Play();              ///< the clip from its start, replacing what Play played before
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);
    void Stop();  ///< stops the clip and every one-shot
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    VoiceGroupId Group();
    VoiceGroupId group_ = 0;
    float volume_ = 1;
};

}  // namespace upshot
