#pragma once
// How opaque a picture is at least, block by block: what lets the sprite queue tell that a
// sprite in front hides what lies under it. A query answers for whole blocks, so it is a lower
// bound of the alpha inside the asked rectangle, never more.
#include <cstdint>
#include <vector>

#include "platform/render/Bitmap.h"

namespace upshot {

class OpacityMap {
public:
    static constexpr int kBlock = 8;  ///< pixels: the side of a block

    explicit OpacityMap(const Bitmap& image);

    int Width() const { return width_; }    ///< of the picture, pixels
    int Height() const { return height_; }  ///< of the picture, pixels
    /// The least alpha (0..1) in columns [left, right) and rows [top, bottom) of the picture (top
    /// row 0), or 0 when the rectangle reaches outside the picture (clear there) or is empty.
    float LeastAlpha(int left, int top, int right, int bottom) const;
    /// The map of the same picture with its alpha multiplied by `alpha` (a faded copy of it).
    OpacityMap Faded(float alpha) const;

private:
    int width_, height_;
    int columns_, rows_;              ///< blocks across and down
    std::vector<std::uint8_t> least_;  ///< per block, rows of blocks top first
};

}  // namespace upshot
