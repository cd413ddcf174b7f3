/*
 * Plays a component's clip and one-shots on one voice group of the active audio device. The group
 * is created by the first sound that needs it; until then group_ is 0, and stopping, querying or
 * setting the volume leaves the device alone.
 */
#include "platform/audio/AudioSource.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(AudioSource) {
    t.Field("clipPath", &AudioSource::clipPath);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("isPlaying", &AudioSource::isPlaying);
}

VoiceGroupId AudioSource::Group() {
    if (!group_) {
        group_ = AudioDevice::Active().CreateVoiceGroup();
        // A new group starts at volume 1, so a volume set earlier is passed on here.
        AudioDevice::Active().SetGroupVolume(group_, volume_);
    }
    return group_;
}

void AudioSource::Awake() {
    // A clip already assigned wins over clipPath, and loading comes before Play, which does
    // nothing without a clip.
    if (!clip && !clipPath.empty()) clip = AudioDevice::Active().LoadClip(clipPath);
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (group_) AudioDevice::Active().DestroyVoiceGroup(group_);
    group_ = 0;
}

void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (group_) AudioDevice::Active().SetGroupVolume(group_, volume_);
}

void AudioSource::Play() {
    if (clip) AudioDevice::Active().PlayFromStart(Group(), clip, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (shot) AudioDevice::Active().PlayOneShot(Group(), shot, volumeScale);
}

void AudioSource::Stop() {
    if (group_) AudioDevice::Active().StopGroup(group_);
}

bool AudioSource::isPlaying() const {
    return group_ && AudioDevice::Active().IsGroupPlaying(group_);
}

}  // namespace upshot
