#include "platform/audio/MixerAudioClip.h"

#include <SDL_mixer.h>

namespace upshot {

MixerAudioClip::MixerAudioClip(std::string resourcePath, std::string filePath, float lengthSeconds, Mix_Chunk* chunk)
    : AudioClip(std::move(resourcePath), std::move(filePath), lengthSeconds), chunk_(chunk) {}

MixerAudioClip::~MixerAudioClip() { ReleaseSamples(); }

void MixerAudioClip::ReleaseSamples() {
    if (chunk_) Mix_FreeChunk(chunk_);  // also halts any channel still playing it
    chunk_ = nullptr;
}

}  // namespace upshot
