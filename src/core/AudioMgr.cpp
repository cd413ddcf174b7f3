/*
 * Plays music and sounds on two channels, with clips loaded through ResMgr and kept by name in
 * audioDic. SetMusic and SetSound both get their clip from Clip, which needs Init to have run.
 * Music whose file may still arrive with late content waits in awaitedMusic_ until Update passes
 * it to SetMusic again; a sound is not kept waiting. A channel's volume is the manager's own
 * volume times the one in Settings.
 */
#include "core/AudioMgr.h"

#include <utility>

#include "core/ResMgr.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/LateContent.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(AudioMgr) {
    t.Field("music", &AudioMgr::music);
    t.Field("sound", &AudioMgr::sound);
    t.Field("musicVolume", &AudioMgr::musicVolume);
    t.Field("soundVolume", &AudioMgr::soundVolume);
    t.Method("SetMusic", &AudioMgr::SetMusic);
    t.Method("SetSound", &AudioMgr::SetSound);
    t.Method("SetMusicVolume", &AudioMgr::SetMusicVolume);
    t.Method("SetSoundVolume", &AudioMgr::SetSoundVolume);
}

void AudioMgr::Init() {
    MonoSingleton::Init();
    audioDic.emplace();
}

std::shared_ptr<AudioClip> AudioMgr::Clip(const std::string& folder, const std::string& name) {
    if (!audioDic) {
        Log::Errorf("AudioMgr cannot play {}: it has not been initialised", name);
        return nullptr;
    }
    if (auto it = audioDic->find(name); it != audioDic->end()) return it->second;
    std::shared_ptr<AudioClip> clip = ResMgr::Instance()->LoadRes<AudioClip>(folder + name);
    if (!clip) {
        // Not cached: the next request tries again, but says so only once.
        if (missing_.insert(folder + name).second)
            Log::Errorf("There is no audio clip {}", folder + name);
        return nullptr;
    }
    audioDic->emplace(name, clip);
    return clip;
}

// False once the state is no longer Arriving, even if the file is absent; the waiting music then
// goes on to Clip, which reports it missing.
bool AudioMgr::StillArriving(const std::string& name) {
    return LateContent::state() == LateContent::State::Arriving &&
           ContentPaths::Find(std::string(ResMgr::assetPath) + PATH + name, {".wav", ".ogg"})
               .empty();
}

void AudioMgr::Update() {
    if (awaitedMusic_.empty() || StillArriving(awaitedMusic_)) return;
    // exchange empties the member and passes a temporary. SetMusic begins by clearing
    // awaitedMusic_, which would wipe the name if the member itself were passed.
    SetMusic(std::exchange(awaitedMusic_, {}));  // arrived, or never will: then it says so
}

void AudioMgr::SetMusic(const std::string& name) {
    // The newest request replaces one still waiting, so an older track cannot start over it later.
    awaitedMusic_.clear();
    if (StillArriving(name) && (!audioDic || !audioDic->contains(name))) {
        awaitedMusic_ = name;
        return;
    }
    std::shared_ptr<AudioClip> clip = Clip(PATH, name);
    if (!clip) return;
    if (!music) {
        Log::Error("AudioMgr has no music channel");
        return;
    }
    music->clip = clip;
    music->SetVolume(musicVolume * Settings::Current().musicVolume);
    music->Play();
}

void AudioMgr::SetSound(const std::string& name, bool play) {
    if (!sound) {
        Log::Error("AudioMgr has no sound channel");
        return;
    }
    if (!play) {
        sound->Stop();
        return;
    }
    std::shared_ptr<AudioClip> clip = Clip(FXPATH, name);
    if (!clip) return;
    sound->SetVolume(soundVolume * Settings::Current().soundVolume);
    sound->PlayOneShot(clip);
}

// The value is kept even without a channel, for SetMusic to apply later. With a volume of 0.5 and
// a setting of 0.4 the channel gets 0.2.
void AudioMgr::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (music) music->SetVolume(volume * Settings::Current().musicVolume);
}

void AudioMgr::SetSoundVolume(float volume) {
    soundVolume = volume;
    if (sound) sound->SetVolume(volume * Settings::Current().soundVolume);
}

}  // namespace upshot
