/*
 * Pictures pass between disk and memory here, with SDL surfaces as the step between. Loading
 * decodes the file into a surface, copies its pixels out as RGBA rows and frees the surface, so
 * the result owns its own memory. A picture can become a new bitmap or fill a band of rows in an
 * existing one, and both ways share the same copy routine. Saving runs the other way: the bitmap
 * is wrapped as a surface, encoded into a string and handed to storage in one piece.
 */
#include "platform/render/ImageFile.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
// SDL2_image loads its codecs on demand; asking once up front keeps the first load's error clear.
void EnsurePngCodec() {
    // IMG_Init returns a mask of the codecs that are ready, hence the test of the PNG bit. The
    // static makes the call happen once, and its result stops nobody: a failure shows up in the
    // later load or save.
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)ready;
}

// Goes row by row because the two pitches may differ: a 3-pixel RGBA row has 12 bytes to copy,
// even if one side spaces its rows 16 apart. Padding is neither read nor written.
void CopyRows(const void* src, int srcPitch, void* dst, int dstPitch, int rowBytes, int rows) {
    for (int y = 0; y < rows; ++y) {
        std::memcpy(static_cast<char*>(dst) + static_cast<size_t>(y) * dstPitch,
                    static_cast<const char*>(src) + static_cast<size_t>(y) * srcPitch, rowBytes);
    }
}

// An SDL stream that appends what is written to a string: the PNG is encoded in memory and
// written with checked calls, as SDL's file stream drops the errors of its final flush.
size_t SDLCALL AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes, so this reports full success.
    return count;
}
Sint64 SDLCALL NoSize(SDL_RWops*) { return -1; }
Sint64 SDLCALL NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t SDLCALL NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL FreeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

/// The PNG encoding of `surface`; false with SDL_image's reason in `error`.
bool EncodePng(SDL_Surface* surface, std::string& bytes, std::string& error) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    stream->size = NoSize;
    stream->seek = NoSeek;
    stream->read = NoRead;
    stream->write = AppendToString;
    stream->close = FreeStream;
    stream->hidden.unknown.data1 = &bytes;
    // The final 1 lets SDL_image close the stream, which ends in FreeStream; freeing it here as
    // well would be a double free. The string stays the caller's.
    const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!encoded) error = IMG_GetError();
    return encoded;
}
}  // namespace

Bitmap ImageFile::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    Bitmap image(surface->w, surface->h);
    if (!CopyInto(surface, image.Data(), image.Pitch())) return {};
    return image;
}

// Does no bounds check: `rows` must have room for the surface's full height at `pitch` bytes a
// row.
bool ImageFile::CopyInto(SDL_Surface* surface, std::uint8_t* rows, int pitch) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
        !SDL_MUSTLOCK(surface)) {  // a PNG with alpha: as it is
        CopyRows(surface->pixels, surface->pitch, rows, pitch, surface->w * 4, surface->h);
        return true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    CopyRows(rgba->pixels, rgba->pitch, rows, pitch, rgba->w * 4, rgba->h);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool ImageFile::DecodeRows(const std::string& path, Bitmap& picture, int firstRow, int rows,
                           std::string& error) {
    EnsurePngCodec();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    // Must hold before anything is copied. With a picture 512 rows high, a 128-row strip fits at
    // row 384 (384 + 128 = 512) but not at 385.
    const bool fits = surface->w == picture.Width() && surface->h == rows && firstRow >= 0 &&
                      firstRow + rows <= picture.Height();
    const bool copied =
        fits && CopyInto(surface, picture.Data() + static_cast<size_t>(firstRow) * picture.Pitch(),
                         picture.Pitch());
    SDL_FreeSurface(surface);
    if (!fits)
        error = "not the picture's size";
    else if (!copied)
        error = "unsupported pixel format";
    return copied;
}

std::optional<Bitmap> ImageFile::Load(const std::string& path) {
    std::string error;
    std::optional<Bitmap> image = Decode(path, error);
    if (!image) Log::Errorf("Cannot load image '{}': {}", path, error);
    return image;
}

std::optional<Bitmap> ImageFile::Decode(const std::string& path, std::string& error) {
    EnsurePngCodec();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = IMG_GetError();
        return std::nullopt;
    }
    Bitmap image = FromSurface(surface);
    SDL_FreeSurface(surface);
    // An empty bitmap is how FromSurface reports a failed conversion.
    if (image.Empty()) {
        error = "unsupported pixel format";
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.Data()), image.Width(), image.Height(), 32, image.Pitch(),
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Errorf("Cannot save '{}': {}", path, SDL_GetError());
        return false;
    }
    EnsurePngCodec();
    std::string bytes, error;
    const bool encoded = EncodePng(surface, bytes, error);
    SDL_FreeSurface(surface);
    if (!encoded) {
        Log::Errorf("Cannot save '{}': {}", path, error);
        return false;
    }
    // Reached only with a complete encoding, so a failed one leaves a file already at `path`
    // untouched.
    return Storage::WriteFile(path, bytes);  // names the path and the failing call itself
}

}  // namespace upshot
