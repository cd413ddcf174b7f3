#pragma once
// A CPU-side picture: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows stored top
// row first like a PNG. Shapes and text are drawn into one of these before they become a texture,
// and a screenshot comes back as one.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

/// One pixel, 0..255 a channel.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;

    /// The colour rounded to 8 bits a channel (values outside 0..1 are clamped).
    static Rgba8 From(Color c);
    /// Back to 0..1 floats.
    Color ToColor() const;
};

class Bitmap {
public:
    Bitmap() = default;
    /// A width × height picture (pixels) filled with `fill`.
    Bitmap(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }                        ///< pixels
    int Height() const { return height_; }                      ///< pixels
    bool Empty() const { return width_ <= 0 || height_ <= 0; }  ///< no pixels at all
    int Pitch() const { return width_ * 4; }                    ///< bytes from one row to the next

    /// Pixel at column x, row y counted from the top; transparent black outside the picture.
    Rgba8 At(int x, int y) const;
    /// Sets the pixel at column x, row y from the top; ignored outside the picture.
    void Set(int x, int y, Rgba8 pixel);

    /// The picture resampled to width × height (each new pixel the average of the old pixels it
    /// covers, so a smaller copy stays smooth); empty for a size that is not positive.
    Bitmap Resized(int width, int height) const;

    /// The RGBA bytes, Pitch() bytes a row, top row first.
    std::uint8_t* Data() { return pixels_.data(); }
    const std::uint8_t* Data() const { return pixels_.data(); }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace upshot
