/*
 * Simulates playback in memory: a group holds at most one main voice plus a list of one-shots, and
 * their time moves on only when Advance is called. Plays, stops and volume changes look their
 * group up first, and an unknown id is ignored without leaving a record. A play is recorded before
 * its clip is checked, so the records show what was asked for while the voices show what would
 * sound. A play's own volume is kept apart from its group's, and the two are multiplied when
 * reported.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioFileInfo.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

// A null pointer and a clip that reports itself invalid both count as silent: the request is
// recorded, but no voice starts.
bool Audible(const std::shared_ptr<AudioClip>& clip) { return clip && clip->valid(); }

float Clamped(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

NullAudioDevice& NullAudioDevice::Install() {
    return AudioDevice::Install(std::make_unique<NullAudioDevice>());
}

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(const std::string& resourcePath) {
    // Counted before the file is looked for, so failed and repeated loads show up in LoadCount
    // too.
    ++loads_[resourcePath];
    const std::string file = FindClipFile(resourcePath);
    if (file.empty())
        return FailedClip(resourcePath, "no .wav or .ogg file in the content folders");
    std::string error;
    const std::optional<AudioFileInfo> info = AudioFileInfo::Read(file, error);
    if (!info) return FailedClip(resourcePath, file + ": " + error);
    if (info->cutShort)
        Log::Warningf("{}: the sound file is cut short; it plays the {:.2f} s it has", file,
                      info->Seconds());
    return std::make_shared<AudioClip>(resourcePath, file, static_cast<float>(info->Seconds()));
}

VoiceGroupId NullAudioDevice::CreateVoiceGroup() {
    // Ids count up and are not handed out again after a destroy, so a stale id finds no group
    // instead of a newer one.
    const VoiceGroupId id = nextGroup_++;
    groups_[id] = Group{};
    return id;
}

void NullAudioDevice::DestroyVoiceGroup(VoiceGroupId group) { groups_.erase(group); }

NullAudioDevice::Group* NullAudioDevice::FindGroup(VoiceGroupId group) {
    const auto found = groups_.find(group);
    return found == groups_.end() ? nullptr : &found->second;
}

const NullAudioDevice::Group* NullAudioDevice::FindGroup(VoiceGroupId group) const {
    const auto found = groups_.find(group);
    return found == groups_.end() ? nullptr : &found->second;
}

void NullAudioDevice::Record(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                             bool oneShot, bool loop, float volume) {
    // The volume is worked out now and stays as it was: a play at 0.5 in a group at 0.4 is
    // recorded as 0.2, whatever the group is set to later. A null clip is recorded with an empty
    // name.
    plays_.push_back(
        {group, clip ? clip->name() : std::string(), oneShot, loop, volume * GroupVolume(group)});
}

void NullAudioDevice::PlayFromStart(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                                    bool loop, float volume) {
    Group* target = FindGroup(group);
    if (!target) return;
    Record(group, clip, false, loop, Clamped(volume));
    // Cleared even when the new clip cannot sound, so a failed clip still ends the previous main
    // voice. One-shots play on.
    target->main.reset();
    if (Audible(clip)) target->main = Voice{clip, loop, Clamped(volume), 0.0};
}

void NullAudioDevice::PlayOneShot(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                                  float volume) {
    Group* target = FindGroup(group);
    if (!target) return;
    Record(group, clip, true, false, Clamped(volume));
    // Appended without looking for duplicates, so the same clip can sound several times at once.
    if (Audible(clip)) target->oneShots.push_back({clip, false, Clamped(volume), 0.0});
}

void NullAudioDevice::SetGroupVolume(VoiceGroupId group, float volume) {
    Group* target = FindGroup(group);
    if (!target) return;
    target->volume = Clamped(volume);
    volumes_.push_back({group, target->volume});
}

float NullAudioDevice::GroupVolume(VoiceGroupId group) const {
    const Group* target = FindGroup(group);
    return target ? target->volume : 1.0f;
}

void NullAudioDevice::StopGroup(VoiceGroupId group) {
    Group* target = FindGroup(group);
    if (!target) return;
    // Recorded even when the group was already silent.
    stops_.push_back(group);
    target->main.reset();
    target->oneShots.clear();
}

bool NullAudioDevice::IsGroupPlaying(VoiceGroupId group) const {
    const Group* target = FindGroup(group);
    return target && (target->main || !target->oneShots.empty());
}

void NullAudioDevice::Advance(double seconds) {
    // A voice ends on reaching its length exactly: a 1.5 s clip is gone after three steps of 0.5.
    // A looping voice is kept, and its elapsed time grows past the clip's length.
    const auto finished = [](const Voice& voice) {
        return !voice.loop && voice.elapsed >= voice.clip->length();
    };
    for (auto& [id, group] : groups_) {
        if (group.main) {
            group.main->elapsed += seconds;
            if (finished(*group.main)) group.main.reset();
        }
        for (Voice& voice : group.oneShots) voice.elapsed += seconds;
        std::erase_if(group.oneShots, finished);
    }
}

int NullAudioDevice::LoadCount(const std::string& resourcePath) const {
    const auto found = loads_.find(resourcePath);
    return found == loads_.end() ? 0 : found->second;
}

std::vector<AudioVoiceState> NullAudioDevice::Sounding(VoiceGroupId group) const {
    std::vector<AudioVoiceState> voices;
    const Group* target = FindGroup(group);
    if (!target) return voices;
    // Uses the group's volume at the time of the call, unlike the play records, so a later
    // SetGroupVolume shows here.
    const auto describe = [&](const Voice& voice, bool oneShot) {
        voices.push_back({voice.clip->name(), oneShot, voice.loop, voice.volume * target->volume,
                          voice.elapsed});
    };
    if (target->main) describe(*target->main, false);
    for (const Voice& voice : target->oneShots) describe(voice, true);
    return voices;
}

void NullAudioDevice::ClearRecords() {
    loads_.clear();
    plays_.clear();
    stops_.clear();
    volumes_.clear();
}

}  // namespace upshot
