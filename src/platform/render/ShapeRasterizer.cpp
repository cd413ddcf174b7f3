#include "platform/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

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
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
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
            if ((e.a.y > p.y) != (e.b.y > p.y) && p.x < e.ab.x * (p.y - e.a.y) / e.ab.y + e.a.x) inside = !inside;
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
        r += c.r * w; g += c.g * w; b += c.b * w; a += w;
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
    return Premultiplied{top.r + under.r * through, top.g + under.g * through, top.b + under.b * through,
                         top.a + under.a * through}
        .ToStraight();
}
// A large picture (a background glow runs to millions of pixels) is shaded in bands of rows on
// several threads: each pixel depends on nothing but its place. The page has no threads.
template <typename ShadeBand>
void ShadeRows(long pixels, int rows, ShadeBand shade) {
#ifndef __EMSCRIPTEN__
    constexpr long kPixelsPerThread = 1L << 16;
    const long wanted = std::min<long>(pixels / kPixelsPerThread, std::thread::hardware_concurrency());
    const int threads = static_cast<int>(std::clamp<long>(wanted, 1, std::min(rows, 16)));
    if (threads > 1) {
        std::vector<std::thread> helpers;
        helpers.reserve(static_cast<size_t>(threads - 1));
        const auto bandStart = [rows, threads](int band) { return static_cast<int>(static_cast<long>(rows) * band / threads); };
        for (int band = 1; band < threads; ++band) helpers.emplace_back(shade, bandStart(band), bandStart(band + 1));
        shade(0, bandStart(1));
        for (std::thread& helper : helpers) helper.join();
        return;
    }
#endif
    shade(0, rows);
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
}  // namespace

float ShapeRasterizer::SignedDistance(const VectorShape& shape, Vector2 half, Vector2 p) {
    const float shorter = 2 * std::min(half.x, half.y);
    switch (shape.kind) {
        case ShapeKind::Circle: return EllipseDistance(half, p);
        case ShapeKind::Box: return RoundedBoxDistance(half, 0, p);
        case ShapeKind::RoundedBox:
            return RoundedBoxDistance(half, std::min(shape.cornerRadius * shorter, shorter * 0.5f), p);
        case ShapeKind::Polygon: return PolygonDistance(shape.points, half * 2, p);
    }
    return 1e30f;
}

RasterizedShape ShapeRasterizer::Rasterize(const VectorShape& shape, int unitWidth, int unitHeight) {
    unitWidth = std::max(unitWidth, 1);
    unitHeight = std::max(unitHeight, 1);
    const float shorter = static_cast<float>(std::min(unitWidth, unitHeight));
    const float outline = shape.outlineWidth * shorter;
    const float glow = shape.glowRadius * shorter;
    // One spare pixel on every side keeps the smoothed edge of a full-size box inside the picture.
    // A polygon that leaves part of its square empty (a small core with a wide glow) has its
    // picture cut down by as much on each side, which keeps the centre and every pixel's place.
    const int pad = static_cast<int>(std::ceil(glow)) + 1;
    const Vector2 unused = UnusedMargin(shape, unitWidth, unitHeight);
    const int width = unitWidth + 2 * (pad - static_cast<int>(unused.x));
    const int height = unitHeight + 2 * (pad - static_cast<int>(unused.y));
    const Vector2 half{unitWidth * 0.5f, unitHeight * 0.5f};

    RasterizedShape out{Bitmap(width, height), {static_cast<float>(width) / unitWidth,
                                               static_cast<float>(height) / unitHeight}};
    const bool polygon = shape.kind == ShapeKind::Polygon;
    const ScaledPolygon scaled(polygon ? shape.points : std::vector<Vector2>{}, half * 2);
    ShadeRows(static_cast<long>(width) * height, height, [&](int firstRow, int endRow) {
        for (int row = firstRow; row < endRow; ++row) {
            const float y = height * 0.5f - (row + 0.5f);
            for (int col = 0; col < width; ++col) {
                const Vector2 p{col + 0.5f - width * 0.5f, y};
                const float d = polygon ? scaled.Distance(p) : SignedDistance(shape, half, p);
                out.image.Set(col, row, ShadePixel(shape, d, outline, glow));
            }
        }
    });
    return out;
}

}  // namespace upshot
