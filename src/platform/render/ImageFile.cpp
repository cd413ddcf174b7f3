#include "platform/render/ImageFile.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/Log.h"

namespace upshot {
namespace {
// SDL2_image loads its codecs on demand; asking once up front keeps the first load's error clear.
void EnsurePngCodec() {
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)ready;
}

void CopyRows(const void* src, int srcPitch, void* dst, int dstPitch, int rowBytes, int rows) {
    for (int y = 0; y < rows; ++y) {
        std::memcpy(static_cast<char*>(dst) + static_cast<size_t>(y) * dstPitch,
                    static_cast<const char*>(src) + static_cast<size_t>(y) * srcPitch, rowBytes);
    }
}
}  // namespace

Bitmap ImageFile::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Bitmap image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    CopyRows(rgba->pixels, rgba->pitch, image.Data(), image.Pitch(), image.Pitch(), image.Height());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Bitmap> ImageFile::Load(const std::string& path) {
    EnsurePngCodec();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Errorf("Cannot load image '{}': {}", path, IMG_GetError());
        return std::nullopt;
    }
    Bitmap image = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.Empty()) {
        Log::Errorf("Cannot load image '{}': unsupported pixel format", path);
        return std::nullopt;
    }
    return image;
}

bool ImageFile::SavePNG(const Bitmap& image, const std::string& path) {
    if (image.Empty()) {
        Log::Errorf("Cannot save '{}': the picture is empty", path);
        return false;
    }
    // The surface borrows the image's pixels; IMG_SavePNG only reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Data()),
                                                              image.Width(), image.Height(), 32,
                                                              image.Pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Errorf("Cannot save '{}': {}", path, SDL_GetError());
        return false;
    }
    EnsurePngCodec();
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log::Errorf("Cannot save '{}': {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace upshot
