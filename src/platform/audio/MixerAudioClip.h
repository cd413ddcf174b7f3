#pragma once
// A clip for SDL_mixer: either decoded whole into a Mix_Chunk (effects), or a Mix_Music that the
// mixer streams from its file while it plays (music, Ogg Vorbis). The clip owns either.
#include "platform/audio/AudioClip.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace upshot {

class MixerAudioClip : public AudioClip {
public:
    /// Takes ownership of `chunk` (non-null).
    MixerAudioClip(std::string resourcePath, std::string filePath, float lengthSeconds,
                   Mix_Chunk* chunk);
    /// Takes ownership of `music` (non-null): a clip streamed from its file.
    MixerAudioClip(std::string resourcePath, std::string filePath, float lengthSeconds,
                   Mix_Music* music);
    ~MixerAudioClip() override;

    Mix_Chunk* chunk() const {
        return chunk_;
    }  ///< the samples; null once released or when streamed
    Mix_Music* music() const {
        return music_;
    }  ///< the stream; null once released or when decoded whole
    /// Frees the samples now; the mixer device calls it before it closes, for clips that outlive
    /// it.
    void ReleaseSamples();

private:
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
};

}  // namespace upshot
