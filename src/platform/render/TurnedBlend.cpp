#include "platform/render/TurnedBlend.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelBlend.h"

namespace upshot {
namespace {

/// The picture's pixel at (x, y), clear outside it: the quad's edges fade over one pixel as
/// SDL's smoothed turn does.
inline std::uint32_t Texel(const std::uint32_t* source, int width, int height, int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return source[static_cast<long>(y) * width + x];
}

/// `a` and `b` mixed, `w` (0..256) parts of `b` in 256: two channels at a time, each in 16 bits.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb =
        (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag =
        ((((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

/// The picture read between pixels at (u, v), in 1/65536 of a pixel.
inline std::uint32_t Bilinear(const std::uint32_t* source, int width, int height, int u, int v) {
    const int x = u >> 16, y = v >> 16;
    const std::uint32_t wx = (static_cast<std::uint32_t>(u) >> 8) & 0xffu,
                        wy = (static_cast<std::uint32_t>(v) >> 8) & 0xffu;
    std::uint32_t c00, c10, c01, c11;
    if (static_cast<unsigned>(x) < static_cast<unsigned>(width - 1) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(height - 1)) {
        const std::uint32_t* p = source + static_cast<long>(y) * width + x;
        c00 = p[0], c10 = p[1], c01 = p[width], c11 = p[width + 1];
    } else {
        c00 = Texel(source, width, height, x, y), c10 = Texel(source, width, height, x + 1, y);
        c01 = Texel(source, width, height, x, y + 1),
        c11 = Texel(source, width, height, x + 1, y + 1);
    }
    return Mix(Mix(c00, c10, wx), Mix(c01, c11, wx), wy);
}

constexpr int kRowChunk = 512;  ///< pixels of a row sampled before they are blended

/// `value` in 1/65536.
inline int Fixed(float value) { return static_cast<int>(std::lround(value * 65536.0f)); }

/// Narrows [first, last] to the steps i at which start + step * i lies within [low, high].
void NarrowTo(float start, float step, float low, float high, float& first, float& last) {
    if (std::fabs(step) < 1e-9f) {
        if (start < low || start > high) last = first - 1;  // nothing on this row
        return;
    }
    float a = (low - start) / step, b = (high - start) / step;
    if (a > b) std::swap(a, b);
    first = std::max(first, a);
    last = std::min(last, b);
}

}  // namespace

void BlendTurnedPixels(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                       std::uint32_t* target, int targetPitch, int targetWidth, int targetHeight,
                       const TurnedPlace& place, Rgba8 tint) {
    if (!source || sourceWidth <= 0 || sourceHeight <= 0 || place.width <= 0 || place.height <= 0)
        return;
    const double radians = place.degreesClockwise * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians)),
                s = static_cast<float>(std::sin(radians));
    // From a screen offset to the picture's pixels: turned back, mirrored, scaled to the picture.
    const float scaleX = static_cast<float>(sourceWidth) / place.width;
    const float scaleY = static_cast<float>(sourceHeight) / place.height;
    const float mirrorX = place.flipX ? -1.0f : 1.0f, mirrorY = place.flipY ? -1.0f : 1.0f;
    const float ux = c * scaleX * mirrorX,
                uy = s * scaleX * mirrorX;  // u per screen x, per screen y
    const float vx = -s * scaleY * mirrorY, vy = c * scaleY * mirrorY;  // v likewise
    const float halfW = 0.5f * place.width + 1,
                halfH = 0.5f * place.height + 1;  // a pixel's fade around
    const float reachX = std::fabs(c) * halfW + std::fabs(s) * halfH;
    const float reachY = std::fabs(s) * halfW + std::fabs(c) * halfH;
    const int top = std::max(0, static_cast<int>(std::floor(place.centerY - reachY)));
    const int bottom = std::min(targetHeight, static_cast<int>(std::ceil(place.centerY + reachY)));
    const int left = std::max(0, static_cast<int>(std::floor(place.centerX - reachX)));
    const int right = std::min(targetWidth, static_cast<int>(std::ceil(place.centerX + reachX)));
    const float u0 = 0.5f * static_cast<float>(sourceWidth) - 0.5f,
                v0 = 0.5f * static_cast<float>(sourceHeight) - 0.5f;
    const float uMax = static_cast<float>(sourceWidth), vMax = static_cast<float>(sourceHeight);
    const int stepU = Fixed(ux), stepV = Fixed(vx);
    std::uint32_t row[kRowChunk];
    for (int y = top; y < bottom; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - place.centerY;
        const float dx = static_cast<float>(left) + 0.5f - place.centerX;
        const float uStart = u0 + ux * dx + uy * dy, vStart = v0 + vx * dx + vy * dy;
        // Only the stretch of the row that reads the picture (a pixel of fade around it).
        float first = 0, last = static_cast<float>(right - left);
        NarrowTo(uStart, ux, -1.0f, uMax, first, last);
        NarrowTo(vStart, vx, -1.0f, vMax, first, last);
        const int begin = left + std::max(0, static_cast<int>(std::floor(first)));
        const int end = std::min(right, left + static_cast<int>(std::ceil(last)) + 1);
        for (int x = begin; x < end; x += kRowChunk) {
            const int count = std::min(kRowChunk, end - x);
            const float offset = static_cast<float>(x - left);
            int u = Fixed(uStart + ux * offset), v = Fixed(vStart + vx * offset);
            for (int i = 0; i < count; ++i, u += stepU, v += stepV)
                row[i] = Bilinear(source, sourceWidth, sourceHeight, u, v);
            BlendTintedPixels(row, count, target + static_cast<long>(y) * targetPitch + x,
                              targetPitch, count, 1, tint);
        }
    }
}

}  // namespace upshot
