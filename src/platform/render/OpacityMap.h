#pragma once
// How opaque a picture is, square by square: what lets the sprite queue tell that a sprite in
// front hides what lies under it, or that a sprite shows nothing at all in a square. For every
// place of a kWindow × kWindow square overlapping the picture it keeps the least alpha in it
// (0 where it reaches outside) and the most (0: nothing shows there), side by side, so the
// queue reads a row of squares straight through.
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

    /// The least and most alpha (0..255) in one square.
    struct Square {
        std::uint8_t least, most;
    };
    /// The first and last column (from -(kWindow - 1)) of the squares on row `top` in which
    /// anything shows: a round picture's corners are clear. First > last when nothing does.
    struct Columns {
        int first, last;
    };
    Columns ShowingColumns(int top) const {
        return showing_[static_cast<size_t>(top + kWindow - 1)];
    }
    /// The squares whose top-left corners lie on row `top` (-kWindow < top < Height()), from
    /// column -(kWindow - 1) to Width() - 1: the square at column `left` is [left + kWindow - 1].
    const Square* Row(int top) const {
        return &squares_[static_cast<size_t>(top + kWindow - 1) *
                         static_cast<size_t>(width_ + kWindow - 1)];
    }
    /// The map of the same picture with its alpha multiplied by `alpha` (a faded copy of it).
    OpacityMap Faded(float alpha) const;

private:
    int width_, height_;
    std::vector<Square>
        squares_;  ///< every square overlapping it: (width + 7) × (height + 7), from (-7, -7)
    std::vector<Columns> showing_;  ///< per row of squares
};

}  // namespace upshot
