#include "platform/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/BandWorkers.h"

namespace upshot {
namespace {
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Exact for a circle; for an ellipse a close approximation (first-order, good near the edge,
// which is the only place the coverage depends on it).
float EllipseDistance(Vector2 r, Vector2 p) {
    if (r.x == r.y) return Length(p.x, p.y) - r.x;
    const float k0 = Length(p.x / r.x, p.y / r.y);
    const float k1 = Length(p.x / (r.x * r.x), p.y / (r.y * r.y));
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

float RoundedBoxDistance(Vector2 half, float radius, Vector2 p) {
    const float qx = std::fabs(p.x) - half.x + radius;
    const float qy = std::fabs(p.y) - half.y + radius;
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float lengthSq = ab.sqrMagnitude();
    const float t = lengthSq > 0 ? Clamp01(Vector2::Dot(ap, ab) / lengthSq) : 0.0f;
    return (ap - ab * t).magnitude();
}

// Distance to the nearest edge; inside by the even-odd rule, so self-crossing outlines still fill.
float PolygonDistance(const std::vector<Vector2>& unitPoints, Vector2 size, Vector2 p) {
    float nearest = 1e30f;
    bool inside = false;
    const size_t n = unitPoints.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a{unitPoints[i].x * size.x, unitPoints[i].y * size.y};
        const Vector2 b{unitPoints[j].x * size.x, unitPoints[j].y * size.y};
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// A polygon made ready for many distance queries at one size: its corners in pixels, and each
// edge's direction over its squared length, so a query takes one square root instead of one an
// edge. The same distance as PolygonDistance, to rounding.
class ScaledPolygon {
public:
    ScaledPolygon(const std::vector<Vector2>& unitPoints, Vector2 size) {
        const size_t n = unitPoints.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a{unitPoints[i].x * size.x, unitPoints[i].y * size.y};
            const Vector2 b{unitPoints[j].x * size.x, unitPoints[j].y * size.y};
            const Vector2 ab = b - a;
            const float lengthSq = ab.sqrMagnitude();
            edges_.push_back({a, b, ab, lengthSq > 0 ? 1 / lengthSq : 0});
        }
    }
    float Distance(Vector2 p) const {
        float nearestSq = 1e30f;
        bool inside = false;
        for (const Edge& e : edges_) {
            const Vector2 ap = p - e.a;
            const float t = Clamp01(Vector2::Dot(ap, e.ab) * e.inverseLengthSq);
            nearestSq = std::min(nearestSq, (ap - e.ab * t).sqrMagnitude());
            if ((e.a.y > p.y) != (e.b.y > p.y) && p.x < e.ab.x * (p.y - e.a.y) / e.ab.y + e.a.x)
                inside = !inside;
        }
        const float nearest = std::sqrt(nearestSq);
        return inside ? -nearest : nearest;
    }

private:
    struct Edge {
        Vector2 a, b, ab;
        float inverseLengthSq;
    };
    std::vector<Edge> edges_;
};

// Fraction of a pixel on the inner side of an edge at signed distance d (one pixel of smoothing).
float Coverage(float d) { return Clamp01(0.5f - d); }

// Glow strength at distance d from what is painted, easing out to nothing at `radius`.
float GlowFalloff(float d, float radius) {
    if (radius <= 0) return 0;
    const float t = Clamp01(d / radius);
    return (1 - t) * (1 - t);
}

// The glow fades outwards from the edge, and inwards from the outline as far as the fill is
// see-through, so a hollow ring glows on both sides like neon and does not fill its hole.
float GlowStrength(float d, float outline, float fillAlpha, float radius) {
    if (d > 0) return GlowFalloff(d, radius);
    return Lerp(GlowFalloff(-(d + outline), radius), 1.0f, fillAlpha);
}

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    void Add(Color c, float weight) {
        const float w = c.a * weight;
        r += c.r * w;
        g += c.g * w;
        b += c.b * w;
        a += w;
    }
    Rgba8 ToStraight() const {
        if (a <= 0) return {};
        return Rgba8::From({r / a, g / a, b / a, a});
    }
};

// Shape layer (fill and outline) over the glow layer, for one pixel at signed distance d.
Rgba8 ShadePixel(const VectorShape& shape, float d, float outline, float glow) {
    const float shapeCover = Coverage(d);
    const float fillCover = outline > 0 ? Coverage(d + outline) : shapeCover;
    Premultiplied top;
    top.Add(shape.fill, fillCover);
    top.Add(shape.outlineColor, shapeCover - fillCover);
    Premultiplied under;
    under.Add(shape.glowColor, GlowStrength(d, outline, shape.fill.a, glow));
    const float through = 1 - top.a;
    return Premultiplied{top.r + under.r * through, top.g + under.g * through,
                         top.b + under.b * through, top.a + under.a * through}
        .ToStraight();
}
// A large picture (a background glow runs to millions of pixels) is shaded on the band workers'
// threads, its rows dealt out in turn so the busy middle of a glow is shared by all of them; a
// small one is done before they would wake.
template <typename ShadeRow>
void ShadeRows(int width, int height, const ShadeRow& shadeRow) {
    constexpr long kSharedFrom = 1L << 16;  // pixels
    if (static_cast<long>(width) * height < kSharedFrom) {
        for (int row = 0; row < height; ++row) shadeRow(row);
        return;
    }
    const int bands = BandWorkers::BandCount();
    auto shadeBand = [&](int band) {
        for (int row = band; row < height; row += bands) shadeRow(row);
    };
    BandWorkers::ForEach(shadeBand);
}

// Whole pixels on each side of the unit square that a polygon leaves empty: nothing of it, its
// smoothed edge or its glow reaches past its farthest corner plus the picture's padding.
Vector2 UnusedMargin(const VectorShape& shape, int unitWidth, int unitHeight) {
    if (shape.kind != ShapeKind::Polygon) return {0, 0};
    float reachX = 0, reachY = 0;
    for (const Vector2& point : shape.points) {
        reachX = std::max(reachX, std::fabs(point.x));
        reachY = std::max(reachY, std::fabs(point.y));
    }
    return {std::floor((0.5f - reachX) * static_cast<float>(unitWidth)),
            std::floor((0.5f - reachY) * static_cast<float>(unitHeight))};
}

// A shape at one pixel size: its picture's size and each pixel's distance and colour.
class SizedShape {
public:
    SizedShape(const VectorShape& shape, int unitWidth, int unitHeight)
        : shape_(shape),
          unitWidth_(std::max(unitWidth, 1)),
          unitHeight_(std::max(unitHeight, 1)),
          half_{unitWidth_ * 0.5f, unitHeight_ * 0.5f},
          polygon_(shape.kind == ShapeKind::Polygon ? shape.points : std::vector<Vector2>{},
                   half_ * 2) {
        const float shorter = static_cast<float>(std::min(unitWidth_, unitHeight_));
        outline_ = shape.outlineWidth * shorter;
        glow_ = shape.glowRadius * shorter;
        // One spare pixel on every side keeps the smoothed edge of a full-size box inside the
        // picture. A polygon that leaves part of its square empty (a small core with a wide glow)
        // has its picture cut down by as much on each side, which keeps the centre and every
        // pixel's place.
        const int pad = static_cast<int>(std::ceil(glow_)) + 1;
        const Vector2 unused = UnusedMargin(shape, unitWidth_, unitHeight_);
        width_ = unitWidth_ + 2 * (pad - static_cast<int>(unused.x));
        height_ = unitHeight_ + 2 * (pad - static_cast<int>(unused.y));
    }

    int UnitWidth() const { return unitWidth_; }
    int UnitHeight() const { return unitHeight_; }
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }
    /// The picture's size over the unit square's.
    Vector2 DrawScale() const {
        return {static_cast<float>(width_) / static_cast<float>(unitWidth_),
                static_cast<float>(height_) / static_cast<float>(unitHeight_)};
    }
    float Outline() const { return outline_; }  ///< pixels
    float Glow() const { return glow_; }        ///< pixels
    /// Whether Distance is the true distance to the edge (an ellipse's is an approximation).
    bool TrueDistance() const { return shape_.kind != ShapeKind::Circle || half_.x == half_.y; }

    /// The centre of the pixel at column `col`, row `row` (top row 0), in pixels from the
    /// shape's centre, y up.
    Vector2 PixelCentre(int col, int row) const {
        return {col + 0.5f - width_ * 0.5f, height_ * 0.5f - (row + 0.5f)};
    }
    float Distance(Vector2 p) const {
        return shape_.kind == ShapeKind::Polygon
                   ? polygon_.Distance(p)
                   : ShapeRasterizer::SignedDistance(shape_, half_, p);
    }
    Rgba8 Shade(float d) const { return ShadePixel(shape_, d, outline_, glow_); }

private:
    const VectorShape& shape_;
    int unitWidth_, unitHeight_;
    Vector2 half_;
    ScaledPolygon polygon_;
    float outline_ = 0, glow_ = 0;
    int width_ = 0, height_ = 0;
};

// Far outside the glow every pixel is clear, and deep inside the outline and the inner glow
// every pixel has the fill's colour. A true distance changes by at most one pixel from one pixel
// to the next, so a pixel that far out (or in) vouches for as many pixels after it on its row as
// it lies past the limit: a large glow or panel shades little more than its edges.
class SettledShading {
public:
    explicit SettledShading(const SizedShape& sized)
        : trueDistance_(sized.TrueDistance()),
          clearFrom_(std::max(sized.Glow(), 0.5f) + kSlack),
          solidTo_(-(sized.Outline() + std::max(sized.Glow(), 0.5f)) - kSlack),
          solid_(sized.Shade(solidTo_ - 1)) {}

    /// How many pixels after one at distance `d` on its row are certain to look the same as it.
    int PixelsAhead(float d) const {
        if (!trueDistance_) return 0;
        if (d >= clearFrom_) return static_cast<int>(std::min(d - clearFrom_, kLongestRun));
        if (d <= solidTo_) return static_cast<int>(std::min(solidTo_ - d, kLongestRun));
        return 0;
    }
    /// The colour of a pixel that PixelsAhead vouches for.
    Rgba8 ColorAt(float d) const { return d > 0 ? Rgba8{} : solid_; }

private:
    static constexpr float kSlack = 0.01f;      // pixels: room for rounding in the distance
    static constexpr float kLongestRun = 1e6f;  // pixels: keeps the count an int
    bool trueDistance_;
    float clearFrom_, solidTo_;
    Rgba8 solid_;
};
}  // namespace

float ShapeRasterizer::SignedDistance(const VectorShape& shape, Vector2 half, Vector2 p) {
    const float shorter = 2 * std::min(half.x, half.y);
    switch (shape.kind) {
        case ShapeKind::Circle: return EllipseDistance(half, p);
        case ShapeKind::Box: return RoundedBoxDistance(half, 0, p);
        case ShapeKind::RoundedBox:
            return RoundedBoxDistance(half, std::min(shape.cornerRadius * shorter, shorter * 0.5f),
                                      p);
        case ShapeKind::Polygon: return PolygonDistance(shape.points, half * 2, p);
    }
    return 1e30f;
}

RasterizedShape ShapeRasterizer::Rasterize(const VectorShape& shape, int unitWidth,
                                           int unitHeight) {
    const SizedShape sized(shape, unitWidth, unitHeight);
    const int width = sized.PictureWidth(), height = sized.PictureHeight();
    RasterizedShape out{Bitmap(width, height), sized.DrawScale()};
    const SettledShading settled(sized);
    const auto shadeRow = [&](int row) {
        for (int col = 0; col < width;) {
            const float d = sized.Distance(sized.PixelCentre(col, row));
            const int ahead = settled.PixelsAhead(d);
            const int end = std::min(width, col + 1 + ahead);
            const Rgba8 pixel = ahead > 0 ? settled.ColorAt(d) : sized.Shade(d);
            if (pixel != Rgba8{}) {  // the picture starts clear
                for (int i = col; i < end; ++i) out.image.Set(i, row, pixel);
            }
            col = end;
        }
    };
    ShadeRows(width, height, shadeRow);
    return out;
}

ShapeRasterizer::PictureSize ShapeRasterizer::SizeOf(const VectorShape& shape, int unitWidth,
                                                     int unitHeight) {
    const SizedShape sized(shape, unitWidth, unitHeight);
    return {sized.PictureWidth(), sized.PictureHeight()};
}

std::optional<RasterizedShape> ShapeRasterizer::FromPicture(const VectorShape& shape, int unitWidth,
                                                            int unitHeight, Bitmap picture) {
    const SizedShape sized(shape, unitWidth, unitHeight);
    if (picture.Width() != sized.PictureWidth() || picture.Height() != sized.PictureHeight())
        return std::nullopt;
    return RasterizedShape{std::move(picture), sized.DrawScale()};
}

Rgba8 ShapeRasterizer::ShadedPixel(const VectorShape& shape, int unitWidth, int unitHeight, int col,
                                   int row) {
    const SizedShape sized(shape, unitWidth, unitHeight);
    return sized.Shade(sized.Distance(sized.PixelCentre(col, row)));
}

}  // namespace upshot
