/*
 * Draws shapes into a picture of floating-point RGB values and turns it into bytes only at the
 * end. Most shapes follow one path: Clip limits the work to a pixel range, a distance or sample
 * count gives each pixel's coverage, and Blend mixes the colour in. FillRows overwrites pixels and
 * AddGlow adds to them, so the order of calls decides what covers what. Values may rise above 1
 * while drawing, and they are limited only when WriteRgba converts them.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace upshot {
namespace {
// Signed distance from p to a box of half-size `half` centred at the origin, corners rounded by r.
float RoundedBoxDistance(Vector2 p, Vector2 half, float r) {
    // Shrinking the box by r and subtracting r from the distance rounds the corners. With half
    // (10, 5), r 2 and p (12, 0), qx is 4 and qy is -3, giving 4 - 2 = 2 px outside. At the centre
    // the result is -5, negative because it is inside.
    const float qx = std::fabs(p.x) - half.x + r;
    const float qy = std::fabs(p.y) - half.y + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Even-odd test: counts the edges crossed by a ray running right from the point, and an odd count
// means inside.
bool InsidePolygon(const std::vector<Vector2>& pts, float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[i], b = pts[j];
        // Comparing with > on both ends counts a vertex shared by two edges once, and skips
        // horizontal edges, so the division never has a zero divisor.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// A 4×4 ordered dither hides the steps of 8-bit colour in the wide, slow gradients of the sky.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The dither, between 0 and 1, decides which pixels round up: 0.5 is level 127.5, so half the
// pattern gives 127 and half 128. The clamp cuts off light above full brightness.
std::uint8_t ToByte(float v, float dither) {
    const int level = static_cast<int>(v * 255.0f + dither + 1.0f) - 1;  // floor, also just below 0
    return static_cast<std::uint8_t>(std::clamp(level, 0, 255));
}
}  // namespace

// The picture starts black, with three floats per pixel, row after row. Widening to size_t comes
// first so the product is not computed in int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3, 0.0f) {}

// Rounds outwards so partly covered pixels are included. A shape wholly off the picture gives a
// start at or past its end, and the callers' loops do nothing.
Canvas::Span Canvas::Clip(float x0, float y0, float x1, float y1) const {
    return {std::max(0, static_cast<int>(std::floor(x0))),
            std::max(0, static_cast<int>(std::floor(y0))),
            std::min(width_, static_cast<int>(std::ceil(x1))),
            std::min(height_, static_cast<int>(std::ceil(y1)))};
}

// Moves the pixel towards the colour by alpha times coverage: 0.2 towards 1 at 0.25 gives 0.4.
// There is no bounds check, so x and y must come from a Clip range.
void Canvas::Blend(int x, int y, Color color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0) return;
    float* p = At(x, y);
    p[0] += (color.r - p[0]) * a;
    p[1] += (color.g - p[1]) * a;
    p[2] += (color.b - p[2]) * a;
}

void Canvas::Fill(Color color) {
    FillRows(0, width_, 0, height_, [color](int) { return color; });
}

// Replaces pixels outright and ignores alpha. The callback runs once per row inside the picture
// and gets the row's number in the picture, not one relative to y0.
void Canvas::FillRows(int x0, int x1, int y0, int y1, const std::function<Color(int)>& colorOfRow) {
    x0 = std::max(x0, 0), x1 = std::min(x1, width_);
    y0 = std::max(y0, 0), y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        const Color c = colorOfRow(y);
        float* p = At(x0, y);
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
}

void Canvas::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color color) {
    const Vector2 center{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const Vector2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    // A radius beyond half the shorter side would break the distance formula; limiting it gives a
    // pill shape instead.
    radius = std::min({radius, half.x, half.y});
    const Span s = Clip(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const float d = RoundedBoxDistance(Vector2{x + 0.5f, y + 0.5f} - center, half, radius);
            // The edge is one pixel wide: coverage is 1 at half a pixel inside, 0.5 on the outline
            // and 0 at half a pixel outside. That is why the clip range is widened by 1.
            Blend(x, y, color, Clamp01(0.5f - d));
        }
    }
}

void Canvas::FillEllipse(Vector2 center, float rx, float ry, Color color) {
    if (rx <= 0 || ry <= 0) return;
    const Span s = Clip(center.x - rx - 1, center.y - ry - 1, center.x + rx + 1, center.y + ry + 1);
    // Scaling by the smaller radius is exact for circles. On a 20 by 10 ellipse, a point 1 px
    // beyond the long end gives 0.05 × 10 = 0.5, so the edge is softer there.
    const float scale = std::min(rx, ry);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const float nx = (x + 0.5f - center.x) / rx, ny = (y + 0.5f - center.y) / ry;
            const float d =
                (std::sqrt(nx * nx + ny * ny) - 1.0f) * scale;  // near enough to a distance
            Blend(x, y, color, Clamp01(0.5f - d));
        }
    }
}

void Canvas::FillPolygon(const std::vector<Vector2>& points, Color color) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // No extra pixel is needed around the bounds, since coverage comes from samples inside the
    // polygon: 4 hits of 16 give 0.25.
    const Span s = Clip(minX, minY, maxX, maxY);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += InsidePolygon(points, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            Blend(x, y, color, hits / 16.0f);
        }
    }
}

void Canvas::FillStar(Vector2 center, float outerRadius, float innerRadius, float degrees,
                      Color color) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between the tips and the notches.
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        const float angle = (degrees + i * 36.0f) * kDegToRad;  // the first point straight up
        points.push_back({center.x + r * std::sin(angle), center.y - r * std::cos(angle)});
    }
    FillPolygon(points, color);
}

void Canvas::AddGlow(Vector2 center, float radius, Color color, float intensity) {
    if (radius <= 0 || intensity <= 0) return;
    const Span s = Clip(center.x - radius, center.y - radius, center.x + radius, center.y + radius);
    const float inverse = 1.0f / radius;
    for (int y = s.y0; y < s.y1; ++y) {
        const float dy = (y + 0.5f - center.y) * inverse;
        for (int x = s.x0; x < s.x1; ++x) {
            const float dx = (x + 0.5f - center.x) * inverse;
            const float d2 = dx * dx + dy * dy;
            // Leaves the corners of the square untouched, where 1 - d would turn negative, and
            // saves the square root.
            if (d2 >= 1) continue;
            const float d = std::sqrt(d2);
            // Halfway out, only 0.125 of the light is left. The sum is not limited here, so a
            // later Scale can bring overbright areas back into range: 1.6 at 0.5 becomes 0.8.
            const float falloff = (1 - d) * (1 - d) * (1 - d);  // a bright core, a long soft tail
            float* p = At(x, y);
            p[0] += color.r * intensity * falloff;
            p[1] += color.g * intensity * falloff;
            p[2] += color.b * intensity * falloff;
        }
    }
}

void Canvas::Scale(float brightness) {
    for (float& v : rgb_) v *= brightness;
}

void Canvas::WriteRgba(std::uint8_t* pixels, int pitch) const {
    for (int y = 0; y < height_; ++y) {
        const float* src = &rgb_[static_cast<size_t>(y) * width_ * 3];
        std::uint8_t* dst = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width_; ++x, src += 3, dst += 4) {
            // Thresholds run from 0.03125 to 0.96875, always below 1, so a value exactly on a
            // level keeps it. The pattern repeats every four pixels and depends only on position,
            // so it stays still from frame to frame.
            const float dither = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
            dst[0] = ToByte(src[0], dither);
            dst[1] = ToByte(src[1], dither);
            dst[2] = ToByte(src[2], dither);
            dst[3] = 255;
        }
    }
}

}  // namespace upshot
