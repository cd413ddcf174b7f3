#pragma once
// The sound backend under every AudioSource: it loads clips and plays them on voice groups.
//
// A voice group is what one audio source plays on: a main voice for the clip the source is set to
// (restarted by each PlayFromStart, looping or not) and any number of one-shots that overlap it and
// each other. The group's volume scales everything it plays, at once.
//
// One device is active for the whole run, chosen once at start-up: MixerAudioDevice in the window,
// NullAudioDevice in headless runs and tests (and whenever no sound card can be opened).
// Game thread only. Calls that name an unknown group do nothing.
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"

namespace upshot {

/// Names a voice group; 0 is never a valid group.
using VoiceGroupId = int;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// The active device; a silent NullAudioDevice is put in place on first use if none was
    /// installed.
    static AudioDevice& Active();
    /// Makes `device` the active one, shutting down and destroying the previous one.
    template <typename Device>
    static Device& Install(std::unique_ptr<Device> device) {
        Device& installed = *device;
        Replace(std::move(device));
        return installed;
    }
    /// Stops every sound and closes the active device (and its sound card); a later Active() gets a
    /// fresh null device.
    static void Shutdown();

    virtual const char* BackendName() const = 0;  ///< "null" or "mixer", for the log

    /// Loads the clip at `resourcePath` (no extension, e.g. "Res/Audio/FX/collision1"): the first
    /// of .wav and .ogg found under the content folders. A missing or unreadable file writes one
    /// error line naming the clip (once a run) and returns a silent placeholder (valid() false,
    /// length 0).
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) = 0;

    virtual VoiceGroupId CreateVoiceGroup() = 0;  ///< a new silent group at volume 1
    virtual void DestroyVoiceGroup(
        VoiceGroupId group) = 0;  ///< stops the group and frees its voices

    /// Plays `clip` from its start on the group's main voice, replacing whatever that voice played.
    /// `volume` (0..1) is multiplied by the group's volume. A placeholder leaves the main voice
    /// silent.
    virtual void PlayFromStart(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                               bool loop, float volume = 1.0f) = 0;
    /// Plays `clip` once on a voice of its own, overlapping everything the group already plays.
    virtual void PlayOneShot(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                             float volume = 1.0f) = 0;
    /// Sets the group's volume (0..1, clamped); it applies at once to what is sounding.
    virtual void SetGroupVolume(VoiceGroupId group, float volume) = 0;
    /// The group's volume, 0..1 (1 for an unknown group).
    virtual float GroupVolume(VoiceGroupId group) const = 0;
    /// Stops the main voice and every one-shot of the group.
    virtual void StopGroup(VoiceGroupId group) = 0;
    /// True while any voice of the group is sounding.
    virtual bool IsGroupPlaying(VoiceGroupId group) const = 0;

protected:
    /// The file for `resourcePath` with a .wav or .ogg extension; empty when there is none.
    static std::string FindClipFile(const std::string& resourcePath);
    /// Writes the one error line for a clip that cannot be loaded (the first time only, for each
    /// clip) and returns its placeholder.
    std::shared_ptr<AudioClip> FailedClip(const std::string& resourcePath, const std::string& why);

private:
    static void Replace(std::unique_ptr<AudioDevice> device);

    std::set<std::string> reportedMissing_;  // clips whose failure was already logged
};

}  // namespace upshot
