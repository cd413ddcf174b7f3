#include "platform/audio/MixerAudioClip.h"

#include <SDL_mixer.h>

namespace upshot {

MixerAudioClip::MixerAudioClip(std::string resourcePath, std::string filePath, float lengthSeconds,
                               Mix_Chunk* chunk)
    : AudioClip(std::move(resourcePath), std::move(filePath), lengthSeconds), chunk_(chunk) {}

MixerAudioClip::MixerAudioClip(std::string resourcePath, std::string filePath, float lengthSeconds,
                               Mix_Music* music)
    : AudioClip(std::move(resourcePath), std::move(filePath), lengthSeconds), music_(music) {}

MixerAudioClip::~MixerAudioClip() { ReleaseSamples(); }

void MixerAudioClip::ReleaseSamples() {
    if (chunk_) Mix_FreeChunk(chunk_);  // also halts any channel still playing it
    if (music_) Mix_FreeMusic(music_);  // also halts the music if it is this clip
    chunk_ = nullptr;
    music_ = nullptr;
}

}  // namespace upshot
