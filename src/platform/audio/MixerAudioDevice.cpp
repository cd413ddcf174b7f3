/*
 * Plays clips through SDL_mixer by mapping voice groups onto its channels and its single music
 * stream. Each group reserves one channel as its main voice and borrows idle ones for one-shots,
 * while streamed clips go to the music stream, which musicOwner_ ties to one group at a time. An
 * index into channels_ is also the mixer's channel number, so the two must stay the same size.
 * Open has to succeed before an instance is built, because the constructor and destructor work on
 * the open mixer.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/MixerAudioClip.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

constexpr int kFrequency = 44100;    // Hz
constexpr int kOutputChannels = 2;   // stereo
constexpr int kBufferFrames = 1024;  // about 23 ms: low latency without underruns
// Headroom, so that the mix never passes full scale: the level's music alone peaks at -1.4 dBFS and
// a knock or a break over it clipped (measured with scripts/sound-check: 175 clipped samples in the
// first minute). The music at half and the effects at two thirds keep one effect at its loudest
// over the music at its loudest under full scale.
constexpr int kEffectsMaster = MIX_MAX_VOLUME * 2 / 3;
constexpr float kMusicHeadroom = 0.5f;
constexpr int kInitialChannels = 16;
constexpr int kChannelGrowth = 16;

float Clamped(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

// Seconds of sound in `chunk`, from the format the mixer converted it to.
float ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
        return 0.0f;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so a chunk of 176400 bytes holds 44100
    // frames, one second at 44100 Hz.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<float>(chunk.alen / bytesPerFrame) / static_cast<float>(frequency);
}

}  // namespace

AudioDevice& MixerAudioDevice::InstallOrFallBack() {
    std::string error;
    std::unique_ptr<MixerAudioDevice> mixer = Open(error);
    if (mixer) return AudioDevice::Install(std::move(mixer));
    Log::Warningf(
        "audio: cannot open the sound device ({}); the game runs silently on the null device",
        error);
    return NullAudioDevice::Install();
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(
        MIX_INIT_OGG);  // WAV needs no decoder; without Ogg support only .ogg clips fail to load
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        // The message is copied before the clean-up calls, which could replace it; the clean-up
        // then undoes the steps in reverse order.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Log::Infof("audio: SDL_mixer open on the \"{}\" driver", SDL_GetCurrentAudioDriver());
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::MixerAudioDevice() {
    // Sized from the count the mixer reports, not the count asked for.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    // The master volume scales channels only, not the music stream, which is why ApplyMusicVolume
    // applies a headroom of its own.
    Mix_MasterVolume(kEffectsMaster);
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Clips may outlive the device, so their samples are freed while the mixer is still open;
    // their own destructors then find null pointers and free nothing.
    for (const std::weak_ptr<MixerAudioClip>& handle : clips_)
        if (std::shared_ptr<MixerAudioClip> clip = handle.lock()) clip->ReleaseSamples();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::LoadClip(const std::string& resourcePath) {
    const std::string file = FindClipFile(resourcePath);
    if (file.empty())
        return FailedClip(resourcePath, "no .wav or .ogg file in the content folders");
    std::shared_ptr<MixerAudioClip> clip;
    // The extension decides how a clip plays: an .ogg becomes a stream, of which only one can
    // sound at a time, and anything else is decoded whole and can overlap.
    if (file.ends_with(".ogg")) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) return FailedClip(resourcePath, file + ": " + Mix_GetError());
        clip = std::make_shared<MixerAudioClip>(
            resourcePath, file, static_cast<float>(Mix_MusicDuration(music)), music);
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return FailedClip(resourcePath, file + ": " + Mix_GetError());
        clip = std::make_shared<MixerAudioClip>(resourcePath, file, ChunkSeconds(*chunk), chunk);
    }
    // Dropping dead handles at each load keeps the list from growing as clips come and go; the
    // weak handles do not keep a clip alive.
    std::erase_if(clips_,
                  [](const std::weak_ptr<MixerAudioClip>& handle) { return handle.expired(); });
    clips_.push_back(clip);
    return clip;
}

// A channel that is neither some group's main voice nor sounding; grows the mixer when none is
// left.
int MixerAudioDevice::TakeIdleChannel() {
    // Main channels are skipped even when silent, so a one-shot cannot take a voice that another
    // group will play on later.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].main && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    const int first = ChannelCount();
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(first + kChannelGrowth)));
    // The first added channel has the old count as its index: growing from 16 to 32 returns 16. If
    // the mixer gave no more, the count is unchanged and the result is -1.
    return first < ChannelCount() ? first : -1;
}

VoiceGroupId MixerAudioDevice::CreateVoiceGroup() {
    const int channel = TakeIdleChannel();
    if (channel < 0) {
        Log::Error("audio: no mixer channel left for a new voice group");
        return 0;
    }
    const VoiceGroupId id = nextGroup_++;
    // This also replaces the owner left on the channel by a finished one-shot, so the earlier
    // group no longer controls it.
    channels_[static_cast<size_t>(channel)] = {id, true, 1.0f};
    groups_[id] = {1.0f, channel};
    return id;
}

void MixerAudioDevice::DestroyVoiceGroup(VoiceGroupId group) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    // Must run while the group is still in groups_, since StopGroup ignores unknown groups.
    StopGroup(group);
    if (OwnsMusic(group)) musicOwner_ = 0;
    // Resetting the entry clears its main mark, which lets TakeIdleChannel hand the channel out
    // again.
    for (Channel& channel : channels_)
        if (channel.owner == group) channel = Channel{};
    groups_.erase(found);
}

void MixerAudioDevice::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    // A clip played at 0.5 in a group at 0.5 gets 0.25, which is 32 on the mixer's scale of 128.
    const float volume = c.volume * GroupVolume(c.owner);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::ApplyMusicVolume() {
    const float volume = musicVolume_ * GroupVolume(musicOwner_) * kMusicHeadroom;
    Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

// The music stream is one for the whole mixer: a streamed clip replaces whatever stream played.
void MixerAudioDevice::PlayMusic(VoiceGroupId group, const MixerAudioClip& clip, int loops,
                                 float volume) {
    Mix_HaltMusic();
    // Owner and volume are set before ApplyMusicVolume reads them, and both before playback, so
    // the stream starts at the right loudness.
    musicOwner_ = group;
    musicVolume_ = Clamped(volume);
    ApplyMusicVolume();
    if (Mix_PlayMusic(clip.music(), loops) < 0)
        Log::Errorf("audio: cannot play clip \"{}\": {}", clip.resourcePath(), Mix_GetError());
}

void MixerAudioDevice::Play(int channel, VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                            int loops, float volume) {
    const auto* mixerClip = dynamic_cast<const MixerAudioClip*>(clip.get());
    // A streamed clip leaves `channel` untouched, so the one a one-shot was given stays idle.
    if (mixerClip && mixerClip->music()) {
        PlayMusic(group, *mixerClip, loops, volume);
        return;
    }
    Channel& c = channels_[static_cast<size_t>(channel)];
    // The owner has to be set first, because ApplyVolume looks up the group's volume through it.
    c.owner = group;
    c.volume = Clamped(volume);
    ApplyVolume(channel);
    if (!mixerClip || !mixerClip->chunk()) return;  // a placeholder: silence
    if (Mix_PlayChannel(channel, mixerClip->chunk(), loops) < 0)
        Log::Errorf("audio: cannot play clip \"{}\": {}", clip->resourcePath(), Mix_GetError());
}

void MixerAudioDevice::PlayFromStart(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                                     bool loop, float volume) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    const int channel = found->second.mainChannel;
    // Halted here because Play does not touch the channel's sound for a placeholder or a streamed
    // clip, and the old clip would go on.
    Mix_HaltChannel(channel);
    if (OwnsMusic(group)) Mix_HaltMusic();  // the main voice was the stream
    Play(channel, group, clip, loop ? -1 : 0, volume);
}

void MixerAudioDevice::PlayOneShot(VoiceGroupId group, const std::shared_ptr<AudioClip>& clip,
                                   float volume) {
    // Placeholders are turned away before a channel is looked for, so silence never makes the
    // mixer grow.
    if (!groups_.contains(group) || !clip || !clip->valid()) return;
    const int channel = TakeIdleChannel();
    if (channel < 0) {
        Log::Errorf("audio: no mixer channel left for clip \"{}\"", clip->resourcePath());
        return;
    }
    Play(channel, group, clip, 0, volume);
}

void MixerAudioDevice::SetGroupVolume(VoiceGroupId group, float volume) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    found->second.volume = Clamped(volume);
    // Each channel keeps its own play volume and is recomputed as a product, so one-shots started
    // at different volumes stay in proportion.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == group) ApplyVolume(static_cast<int>(i));
    if (OwnsMusic(group)) ApplyMusicVolume();
}

float MixerAudioDevice::GroupVolume(VoiceGroupId group) const {
    const auto found = groups_.find(group);
    return found == groups_.end() ? 1.0f : found->second.volume;
}

void MixerAudioDevice::StopGroup(VoiceGroupId group) {
    if (!groups_.contains(group)) return;
    // Finished one-shots still carry their owner until the channel is reused; halting a silent
    // channel has no effect.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == group) Mix_HaltChannel(static_cast<int>(i));
    if (OwnsMusic(group)) Mix_HaltMusic();
}

bool MixerAudioDevice::IsGroupPlaying(VoiceGroupId group) const {
    if (!groups_.contains(group)) return false;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == group && Mix_Playing(static_cast<int>(i))) return true;
    // The stream has no entry in channels_, so it needs a test of its own.
    return OwnsMusic(group) && Mix_PlayingMusic();
}

}  // namespace upshot
