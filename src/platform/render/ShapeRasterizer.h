#pragma once
// Draws a VectorShape into an RGBA picture with smooth (anti-aliased) edges. Each pixel's signed
// distance to the shape's edge gives its coverage over one pixel's width, which also places the
// outline band inside the edge and the glow's fade outside it.
#include <optional>

#include "platform/render/Bitmap.h"
#include "platform/render/VectorShape.h"

namespace upshot {

/// A rasterized shape and how much larger than the sprite's own size it must be drawn.
struct RasterizedShape {
    Bitmap image;
    /// Picture size over the unit square's size, per axis (> 1: room for the glow and the
    /// smoothed edge; < 1 for a polygon that leaves the square's sides empty). Draw the picture
    /// at sprite size × drawScale, on the same centre.
    Vector2 drawScale{1, 1};
};

class ShapeRasterizer {
public:
    /// `shape` with its unit square `unitWidth` × `unitHeight` pixels (at least 1 each).
    static RasterizedShape Rasterize(const VectorShape& shape, int unitWidth, int unitHeight);
    /// The size in pixels of the picture Rasterize makes.
    struct PictureSize {
        int width = 0, height = 0;
    };
    static PictureSize SizeOf(const VectorShape& shape, int unitWidth, int unitHeight);
    /// What Rasterize would make, from a picture made earlier (a baked file); nullopt when the
    /// picture is not the size Rasterize makes.
    static std::optional<RasterizedShape> FromPicture(const VectorShape& shape, int unitWidth,
                                                      int unitHeight, Bitmap picture);
    /// The pixel at column `col`, row `row` (top row 0) of Rasterize's picture, shaded on its
    /// own: what Rasterize puts there, which fills large clear and solid stretches in one go.
    static Rgba8 ShadedPixel(const VectorShape& shape, int unitWidth, int unitHeight, int col,
                             int row);
    /// Signed distance in pixels from `p` (pixels from the shape's centre, y up) to the edge of
    /// `shape` sized `halfSize` × 2 pixels: negative inside, positive outside.
    static float SignedDistance(const VectorShape& shape, Vector2 halfSize, Vector2 p);
};

}  // namespace upshot
