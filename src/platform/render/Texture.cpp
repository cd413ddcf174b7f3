#include "platform/render/Texture.h"

#include <SDL.h>

namespace upshot {

Texture::Texture(SDL_Texture* native, int width, int height, bool streaming)
    : native_(native), width_(width), height_(height), streaming_(streaming) {}

Texture::~Texture() { Release(); }

void Texture::Release() {
    if (native_) SDL_DestroyTexture(native_);
    native_ = nullptr;
}

}  // namespace upshot
