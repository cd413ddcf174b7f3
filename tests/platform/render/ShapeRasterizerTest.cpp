/*
 * Rasterizes small shapes and checks chosen pixels of the pictures that come back. Most tests
 * build a shape with Shape, rasterize it at a size in pixels and read it through UnitPixel, which
 * skips the padding and counts rows upwards. Where the size of the picture itself matters, the
 * tests read the image directly, with row 0 at the top. One test compares whole pictures with
 * ShadedPixel, and the last one asks SignedDistance with no picture at all.
 */
#include "platform/render/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include "PixelCheck.h"

namespace upshot {
namespace {
// The default fill is opaque, so a pixel wholly inside the shape reads alpha 255 and the tests can
// compare it exactly.
VectorShape Shape(ShapeKind kind, Color fill = {1, 0.8f, 0.2f, 1}) {
    VectorShape shape;
    shape.kind = kind;
    shape.fill = fill;
    return shape;
}

// The pixel at (x, y) pixels from the unit square's lower-left corner, whatever the padding.
Rgba8 UnitPixel(const RasterizedShape& r, int unitWidth, int unitHeight, int x, int y) {
    // Relies on the padding being equal on both sides. A unit square of 40 in a picture of 42 has
    // 1 pixel of it, so y = 0 is row 42 - 1 - 1 = 40.
    const int padX = (r.image.Width() - unitWidth) / 2, padY = (r.image.Height() - unitHeight) / 2;
    return r.image.At(padX + x, r.image.Height() - 1 - (padY + y));
}

TEST(ShapeRasterizer, CircleIsFilledInsideClearOutsideAndSmoothOnTheEdge) {
    const RasterizedShape r = ShapeRasterizer::Rasterize(Shape(ShapeKind::Circle), 40, 40);
    EXPECT_EQ(UnitPixel(r, 40, 40, 20, 20), Rgba8::From({1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(UnitPixel(r, 40, 40, 0, 0).a, 0) << "the square's corner is outside the circle";
    // The centre of this pixel is 16.5 pixels from the circle's centre on both axes, about 23.3 in
    // a straight line and so past the radius of 20.
    EXPECT_EQ(UnitPixel(r, 40, 40, 36, 36).a, 0);
    int partial = 0;  // edge pixels that are neither empty nor full: the anti-aliasing
    for (int x = 0; x < 40; ++x) {
        // Picks the pixel the upper arc passes through in each column. Column x has its centre x -
        // 19.5 from the middle, so x = 0 gives sqrt(19.75) = 4.4 and row 24. The root stays real
        // because that offset is at most 19.5, less than the radius.
        const int a = UnitPixel(r, 40, 40, x,
                                20 + static_cast<int>(std::sqrt(400.0 - (x - 19.5) * (x - 19.5))))
                          .a;
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GT(partial, 10);
}

TEST(ShapeRasterizer, OutlineLiesInsideTheEdge) {
    VectorShape shape = Shape(ShapeKind::Box, {0, 0, 1, 1});
    // Widths are fractions of the unit square: 0.1 of 50 pixels is a band 5 pixels wide, measured
    // inwards. Pixels 2 and 47 have their centres 2.5 pixels from an edge, on the band; pixel 7 is
    // 7.5 in and already fill.
    shape.outlineWidth = 0.1f;
    shape.outlineColor = {1, 1, 1, 1};
    const RasterizedShape r = ShapeRasterizer::Rasterize(shape, 50, 50);
    EXPECT_EQ(UnitPixel(r, 50, 50, 2, 25), (Rgba8{255, 255, 255, 255}))
        << "5-pixel band of outline";
    EXPECT_EQ(UnitPixel(r, 50, 50, 25, 47), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(UnitPixel(r, 50, 50, 25, 25), (Rgba8{0, 0, 255, 255})) << "fill in the middle";
    EXPECT_EQ(UnitPixel(r, 50, 50, 7, 25), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(r.image.At(0, 0).a, 0) << "the padding pixel around the box stays clear";
}

TEST(ShapeRasterizer, RoundedCornersAreTransparentWhereABoxIsNot) {
    VectorShape rounded = Shape(ShapeKind::RoundedBox);
    // A quarter of 40 is an arc of 10 pixels around (10, 10). Pixel (1, 1) lies 8.5 from that
    // point on both axes, about 12 away and so clear; pixel (6, 6) is about 5 away and so solid.
    rounded.cornerRadius = 0.25f;
    const RasterizedShape box = ShapeRasterizer::Rasterize(Shape(ShapeKind::Box), 40, 40);
    const RasterizedShape round = ShapeRasterizer::Rasterize(rounded, 40, 40);
    EXPECT_EQ(UnitPixel(box, 40, 40, 1, 1).a, 255);
    EXPECT_EQ(UnitPixel(round, 40, 40, 1, 1).a, 0);
    EXPECT_EQ(UnitPixel(round, 40, 40, 38, 38).a, 0);
    EXPECT_EQ(UnitPixel(round, 40, 40, 20, 1).a, 255) << "the straight sides still reach the edge";
    EXPECT_EQ(UnitPixel(round, 40, 40, 6, 6).a, 255) << "inside the corner's arc";
}

TEST(ShapeRasterizer, GlowFadesOutsideTheShapeAndWidensThePicture) {
    VectorShape shape = Shape(ShapeKind::Circle);
    shape.glowRadius = 0.5f;
    shape.glowColor = {1, 0.8f, 0.2f, 0.8f};
    const RasterizedShape r = ShapeRasterizer::Rasterize(shape, 40, 40);
    EXPECT_GE(r.image.Width(), 80) << "room for 20 pixels of glow on each side";
    // The picture is larger than the size asked for, and drawScale carries that ratio. Drawing at
    // the asked size without it would shrink the circle to make room for its glow.
    EXPECT_NEAR(r.drawScale.x, r.image.Width() / 40.0f, 1e-6f);
    const int cx = r.image.Width() / 2, cy = r.image.Height() / 2;
    // One more than the largest alpha, so the first sample passes even if it is 255.
    int last = 256;
    for (int dx = 22; dx < 40; dx += 3) {  // walking outwards from just past the circle's edge
        const int a = r.image.At(cx + dx, cy).a;
        EXPECT_LT(a, last) << "at " << dx;
        last = a;
    }
    // The glow colour has alpha 0.8, or 204 of 255. This pixel is 2.5 pixels past the edge of a
    // 20-pixel fade, so it must still hold much of that.
    EXPECT_GT(r.image.At(cx + 22, cy).a, 120);
    EXPECT_EQ(r.image.At(cx + 40, cy).a, 0) << "nothing beyond the glow radius";
}

TEST(ShapeRasterizer, HollowRingGlowsOnBothSidesButKeepsItsHole) {
    VectorShape ring = Shape(ShapeKind::Circle, Color::Clear());
    ring.outlineWidth = 0.1f;  // 4 pixels of 40
    ring.outlineColor = {1, 0.3f, 0.5f, 1};
    ring.glowRadius = 0.2f;  // 8 pixels
    ring.glowColor = {1, 0.3f, 0.5f, 0.5f};
    const RasterizedShape r = ShapeRasterizer::Rasterize(ring, 40, 40);
    // The band covers distances 16 to 20 from the centre. This pixel is at 18.5, the next at 14.5,
    // just inside the inner edge. The inward glow reaches 8 pixels from that edge, so it ends 8
    // pixels short of the centre.
    EXPECT_EQ(UnitPixel(r, 40, 40, 38, 20), Rgba8::From(ring.outlineColor)) << "on the band";
    EXPECT_GT(UnitPixel(r, 40, 40, 34, 20).a, 40) << "glow just inside the band";
    EXPECT_EQ(UnitPixel(r, 40, 40, 20, 20).a, 0) << "the hole stays clear";
}

TEST(ShapeRasterizer, PolygonFillsItsTriangle) {
    VectorShape shape = Shape(ShapeKind::Polygon);
    // Points are in units of the square, from -0.5 to 0.5 with y upwards. At pixel row 35 the
    // triangle is still about 2.25 pixels wide on either side of its axis, which is why column 20
    // is solid while columns 3 and 36 are clear.
    shape.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};  // apex at the top
    const RasterizedShape r = ShapeRasterizer::Rasterize(shape, 40, 40);
    EXPECT_EQ(UnitPixel(r, 40, 40, 20, 5).a, 255);
    EXPECT_EQ(UnitPixel(r, 40, 40, 20, 35).a, 255) << "near the apex, on the axis";
    EXPECT_EQ(UnitPixel(r, 40, 40, 3, 35).a, 0) << "top-left corner is outside";
    EXPECT_EQ(UnitPixel(r, 40, 40, 36, 35).a, 0);
}

TEST(ShapeRasterizer, SmallPolygonWithAWideGlowGetsAPictureCutToItsReach) {
    VectorShape core = Shape(ShapeKind::Polygon);
    core.points = {
        {0.1f, 0}, {0, 0.1f}, {-0.1f, 0}, {0, -0.1f}};  // a diamond a fifth of the square
    core.glowRadius = 0.4f;
    core.glowColor = {1, 1, 1, 1};
    const RasterizedShape r = ShapeRasterizer::Rasterize(core, 200, 200);
    // The diamond reaches 0.1 * 200 = 20 pixels from the centre and the glow 0.4 * 200 = 80 more;
    // the 81 leaves one pixel for padding.
    EXPECT_LE(r.image.Width(), 2 * (20 + 81))
        << "the diamond and its glow, not the square plus the glow (362)";
    EXPECT_EQ(r.image.Width(), r.image.Height());
    EXPECT_FLOAT_EQ(r.drawScale.x, r.image.Width() / 200.0f);
    const int last = r.image.Width() - 1, middle = r.image.Width() / 2;
    // Walks all four borders at once, using one index for rows and columns, which works because
    // the picture is square. Alphas are not negative, so a sum of 0 means that all four are 0.
    for (int i = 0; i <= last; ++i) {
        EXPECT_EQ(
            r.image.At(i, 0).a + r.image.At(i, last).a + r.image.At(0, i).a + r.image.At(last, i).a,
            0)
            << "the glow is not cut at " << i;
    }
    EXPECT_GT(r.image.At(20, middle).a, 0) << "and the picture is not much wider than it";
    EXPECT_EQ(r.image.At(middle, middle).a, 255) << "the core stays in the centre";
}

TEST(ShapeRasterizer, StretchedCircleBecomesAnEllipse) {
    // The half axes are 40 and 10 pixels. Pixel (4, 2) is 0.89 of the way out along one and 0.75
    // along the other; the squares add up to about 1.35, more than 1, so it lies outside.
    const RasterizedShape r = ShapeRasterizer::Rasterize(Shape(ShapeKind::Circle), 80, 20);
    EXPECT_EQ(UnitPixel(r, 80, 20, 2, 10).a, 255) << "reaches the sides";
    EXPECT_EQ(UnitPixel(r, 80, 20, 40, 1).a, 255) << "and the top and bottom";
    EXPECT_EQ(UnitPixel(r, 80, 20, 4, 2).a, 0);
}

// Rasterize fills long clear and solid stretches without shading each pixel: every pixel must
// still be the one its own shading gives.
TEST(ShapeRasterizer, EveryPixelIsTheOneItsOwnShadingGives) {
    VectorShape glowingCore = Shape(ShapeKind::Polygon);
    glowingCore.points = {{0.1f, 0},  {0.05f, 0.087f},   {-0.05f, 0.087f},
                          {-0.1f, 0}, {-0.05f, -0.087f}, {0.05f, -0.087f}};
    glowingCore.glowRadius = 0.4f;
    glowingCore.glowColor = {1, 1, 1, 1};
    VectorShape panel = Shape(ShapeKind::RoundedBox, {0.1f, 0.1f, 0.2f, 0.9f});
    panel.cornerRadius = 0.2f;
    panel.outlineWidth = 0.05f;
    panel.outlineColor = {1, 1, 1, 0.8f};
    VectorShape seeThrough = Shape(ShapeKind::Circle, {1, 0.5f, 0, 0.3f});  // the inner glow shows
    seeThrough.outlineWidth = 0.1f;
    seeThrough.glowRadius = 0.3f;
    seeThrough.glowColor = {1, 0.5f, 0, 0.7f};
    VectorShape crossed = Shape(ShapeKind::Polygon);
    // The two diagonals cross in the middle, leaving a filled triangle on the left and one on the
    // right. A row near the top therefore goes from solid to clear and back to solid.
    crossed.points = {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};  // a bow tie
    // Several sizes are not square, so a mix-up of width and height would show up as wrong pixels.
    const struct {
        const char* name;
        VectorShape shape;
        int width, height;
    } cases[] = {
        {"glowing core", glowingCore, 120, 120},    {"panel", panel, 150, 90},
        {"see-through circle", seeThrough, 60, 60}, {"ellipse", seeThrough, 90, 40},
        {"box", Shape(ShapeKind::Box), 70, 33},     {"bow tie", crossed, 64, 48},
    };
    for (const auto& c : cases) {
        const RasterizedShape r = ShapeRasterizer::Rasterize(c.shape, c.width, c.height);
        // Counting gives one failure per shape instead of one per pixel. ShadedPixel takes the
        // same column and row as the picture, padding included.
        int wrong = 0;
        for (int row = 0; row < r.image.Height(); ++row)
            for (int col = 0; col < r.image.Width(); ++col)
                wrong += r.image.At(col, row) !=
                         ShapeRasterizer::ShadedPixel(c.shape, c.width, c.height, col, row);
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(ShapeRasterizer, SignedDistanceOfACircle) {
    const VectorShape circle = Shape(ShapeKind::Circle);
    // The second argument is the half size in pixels and the third a point measured from the
    // centre. The result is negative inside: the centre of a circle of radius 10 gives -10, and a
    // point 13 out gives 3.
    EXPECT_NEAR(ShapeRasterizer::SignedDistance(circle, {10, 10}, {0, 0}), -10, 1e-4f);
    EXPECT_NEAR(ShapeRasterizer::SignedDistance(circle, {10, 10}, {13, 0}), 3, 1e-4f);
    EXPECT_NEAR(ShapeRasterizer::SignedDistance(circle, {20, 10}, {20, 0}), 0, 0.05f)
        << "ellipse edge";
}

}  // namespace
}  // namespace upshot
