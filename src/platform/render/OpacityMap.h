#pragma once
// How opaque a picture is, square by square: what lets the sprite queue tell that a sprite in
// front hides what lies under it, or that a sprite shows nothing at all in a square. For every
// place of a kWindow × kWindow square over the picture it keeps the least alpha in it and
// whether anything at all shows there (one byte each a pixel).
#include <cstdint>
#include <vector>

#include "platform/render/Bitmap.h"

namespace upshot {

class OpacityMap {
public:
    static constexpr int kWindow = 8;  ///< pixels: the side of the squares asked about

    explicit OpacityMap(const Bitmap& image);

    int Width() const { return width_; }    ///< of the picture, pixels
    int Height() const { return height_; }  ///< of the picture, pixels
    /// The least alpha (0..1) in the square with its top-left corner at column `left`, row `top`
    /// of the picture (top row 0); 0 where the square reaches outside the picture (clear there).
    float LeastAlpha(int left, int top) const;
    /// Whether nothing of the picture shows in that square (all clear, or outside the picture).
    bool IsClear(int left, int top) const;
    /// The map of the same picture with its alpha multiplied by `alpha` (a faded copy of it).
    OpacityMap Faded(float alpha) const;

private:
    int width_, height_;
    std::vector<std::uint8_t> least_;  ///< squares inside the picture: (width - 7) × (height - 7)
    std::vector<std::uint8_t> most_;   ///< squares overlapping it: (width + 7) × (height + 7), from (-7, -7)
};

}  // namespace upshot
