/*
 * Wraps an SDL texture that either arrives finished or is built from kept pixels at the first
 * Native() call. Until then maker_ holds the renderer to build with; afterwards native_ holds the
 * result, or null if SDL failed. Release ends both states.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace upshot {

Texture::Texture(SDL_Texture* native, int width, int height, bool streaming)
    : native_(native), width_(width), height_(height), streaming_(streaming) {}

Texture::Texture(SDL_Renderer* maker, std::vector<std::uint32_t> pixels, int width, int height)
    : maker_(maker), width_(width), height_(height), pixels_(std::move(pixels)) {}

Texture::~Texture() { Release(); }

SDL_Texture* Texture::Native() const {
    if (!native_ && maker_) native_ = MakeNative();
    return native_;
}

SDL_Texture* Texture::MakeNative() const {
    SDL_Renderer* maker = maker_;
    maker_ = nullptr;  // made once: a texture SDL cannot make draws as nothing
    SDL_Texture* native = SDL_CreateTexture(maker, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width_, height_);
    // The pitch is in bytes, four per ARGB pixel: a 100-pixel-wide picture has rows of 400.
    if (!native || SDL_UpdateTexture(native, nullptr, pixels_.data(), width_ * 4) != 0) {
        Log::Errorf("Cannot create a {}x{} texture: {}", width_, height_, SDL_GetError());
        if (native) SDL_DestroyTexture(native);
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    return native;
}

void Texture::Release() {
    if (native_) SDL_DestroyTexture(native_);
    native_ = nullptr;
    // Without this, a later Native() would build a texture on a renderer already shut down.
    maker_ = nullptr;
}

}  // namespace upshot
