#pragma once
// A clip decoded by SDL_mixer: the samples live in a Mix_Chunk that this clip owns.
#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

namespace upshot {

class MixerAudioClip : public AudioClip {
public:
    /// Takes ownership of `chunk` (non-null).
    MixerAudioClip(std::string resourcePath, std::string filePath, float lengthSeconds, Mix_Chunk* chunk);
    ~MixerAudioClip() override;

    Mix_Chunk* chunk() const { return chunk_; }  ///< the samples; null once released
    /// Frees the samples now; the mixer device calls it before it closes, for clips that outlive it.
    void ReleaseSamples();

private:
    Mix_Chunk* chunk_;
};

}  // namespace upshot
