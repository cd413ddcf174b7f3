#pragma once
// Music on one channel, sound effects as overlapping one-shots on another; every clip is loaded
// once by its bare name and cached (music from "Res/Audio/", effects from "Res/Audio/FX/"). The
// channels play at the game's volume times the player's (the settings panel's sliders). In a
// page the music may still be downloading when it is asked for: it starts once it has arrived.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/MonoSingleton.h"
#include "platform/audio/AudioSource.h"

namespace upshot {

class AudioMgr : public MonoSingleton<AudioMgr> {
    UPSHOT_COMPONENT(AudioMgr, Component)
public:
    static constexpr const char* PATH = "Audio/";
    static constexpr const char* FXPATH = "Audio/FX/";

    Ref<AudioSource> music;  ///< set in the scene
    Ref<AudioSource> sound;  ///< set in the scene
    float musicVolume = 1;
    float soundVolume = 1;

    void Init() override;
    void SetMusic(const std::string& name);             ///< plays the music clip from its start
    void SetSound(const std::string& name, bool play);  ///< one effect, or (false) silence them all
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

protected:
    void Update() override;

private:
    /// Whether the music `name` is still on its way (a page downloading it after the first frame).
    static bool StillArriving(const std::string& name);
    /// The clip cached under `name`, or loaded from `folder` + name and cached; nullptr on error.
    std::shared_ptr<AudioClip> Clip(const std::string& folder, const std::string& name);

    std::optional<std::unordered_map<std::string, std::shared_ptr<AudioClip>>>
        audioDic;                              ///< made by Init
    std::unordered_set<std::string> missing_;  ///< clips already reported missing
    std::string awaitedMusic_;                 ///< music asked for before it arrived
};

}  // namespace upshot
