#pragma once
// The silent audio device for headless runs and tests. It touches no sound card, but it reads each
// clip's header to learn the clip's length, keeps simulated voices (which end when Advance has let
// a clip's length pass), and records every request so a test can check "loaded once, played twice".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace upshot {

/// One PlayFromStart or PlayOneShot request, as it was made.
struct AudioPlayRecord {
    VoiceGroupId group = 0;
    std::string clip;      ///< the clip's bare name, e.g. "collision1"
    bool oneShot = false;  ///< PlayOneShot (true) or PlayFromStart (false)
    bool loop = false;
    float volume = 1;  ///< effective volume: the play's volume times the group's, 0..1
};

/// One SetGroupVolume request.
struct AudioVolumeRecord {
    VoiceGroupId group = 0;
    float volume = 1;  ///< 0..1
};

/// A voice that is sounding now.
struct AudioVoiceState {
    std::string clip;  ///< bare name
    bool oneShot = false;
    bool loop = false;
    float volume = 1;    ///< effective volume now (follows the group's volume)
    double elapsed = 0;  ///< s played so far
};

class NullAudioDevice : public AudioDevice {
public:
    /// Installs a fresh null device as the active one and returns it.
    static NullAudioDevice& Install();

    const char* BackendName() const override { return "null"; }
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

    /// Lets `seconds` of simulated time pass: non-looping voices end once their clip's length has
    /// played.
    void Advance(double seconds);

    /// Load requests for `resourcePath` so far, successful or not.
    int LoadCount(const std::string& resourcePath) const;
    const std::vector<AudioPlayRecord>& Plays() const { return plays_; }  ///< oldest first
    const std::vector<VoiceGroupId>& Stops() const { return stops_; }     ///< StopGroup calls
    const std::vector<AudioVolumeRecord>& VolumeChanges() const {
        return volumes_;
    }  ///< oldest first
    /// The voices of `group` sounding now: the main voice first, then the one-shots.
    std::vector<AudioVoiceState> Sounding(VoiceGroupId group) const;
    /// Forgets the records (loads, plays, stops, volume changes); voices and groups stay.
    void ClearRecords();

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 1;  // the play's own volume, before the group's
        double elapsed = 0;
    };
    struct Group {
        float volume = 1;
        std::optional<Voice> main;
        std::vector<Voice> oneShots;
    };

    Group* FindGroup(VoiceGroupId group);
    const Group* FindGroup(VoiceGroupId group) const;
    void Record(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip, bool oneShot, bool loop,
                float volume);

    std::map<VoiceGroupId, Group> groups_;
    VoiceGroupId nextGroup_ = 1;
    std::map<std::string, int> loads_;
    std::vector<AudioPlayRecord> plays_;
    std::vector<VoiceGroupId> stops_;
    std::vector<AudioVolumeRecord> volumes_;
};

}  // namespace upshot
