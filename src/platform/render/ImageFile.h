#pragma once
// Reading and writing pictures on disk through SDL2_image. Failures are one error line naming the
// file; the caller decides what to show instead.
#include <optional>
#include <string>

#include "platform/render/Bitmap.h"

struct SDL_Surface;

namespace upshot {

class ImageFile {
public:
    /// The picture in `path` (PNG, or any format SDL2_image reads); nullopt and an error line if
    /// the file is missing or cannot be decoded.
    static std::optional<Bitmap> Load(const std::string& path);
    /// Same without the error line: nullopt with the reason in `error`.
    static std::optional<Bitmap> Decode(const std::string& path, std::string& error);
    /// Decodes `path`, a picture `picture.Width()` × `rows` large, straight into rows
    /// `firstRow`..`firstRow + rows` of `picture` (one part of a larger picture kept in strips);
    /// false with the reason in `error`, the other rows untouched.
    static bool DecodeRows(const std::string& path, Bitmap& picture, int firstRow, int rows,
                           std::string& error);
    /// Writes `image` as a PNG; false and an error line on failure.
    static bool SavePNG(const Bitmap& image, const std::string& path);

    /// A copy of any SDL surface as an RGBA image (empty if the surface cannot be converted).
    static Bitmap FromSurface(SDL_Surface* surface);

private:
    /// `surface`'s pixels as RGBA rows `pitch` bytes apart; false if it cannot be converted.
    static bool CopyInto(SDL_Surface* surface, std::uint8_t* rows, int pitch);
};

}  // namespace upshot
