/*
 * Stores pixels as one block of bytes, four to a pixel, and gives checked access to them, rounding
 * from float colours and resampling. The constructor turns a negative size into zero, so the
 * bounds checks in At and Set then refuse every coordinate. Resized reads the bytes directly,
 * because it keeps its ranges inside the picture itself, and writes through Set.
 */
#include "platform/render/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace upshot {
namespace {
// Clamping first keeps the product within 0 to 255, which the narrowing needs. 0.5 gives 127.5 and
// rounds up to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

Bitmap Bitmap::Resized(int width, int height) const {
    if (width <= 0 || height <= 0 || Empty()) return {};
    Bitmap out(width, height);
    const double sx = static_cast<double>(width_) / width,
                 sy = static_cast<double>(height_) / height;
    for (int y = 0; y < height; ++y) {
        // The rows (and below, columns) of this picture that the new pixel covers, at least one.
        const int top = static_cast<int>(y * sy);
        const int bottom =
            std::max(top + 1, std::min(height_, static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < width; ++x) {
            // Neighbouring new pixels may share an old one: from 5 columns to 2, sx is 2.5, so
            // column 0 averages 0 to 2 and column 1 averages 2 to 4. When enlarging, the range
            // shrinks to a single column, which is repeated.
            const int left = static_cast<int>(x * sx);
            const int right =
                std::max(left + 1, std::min(width_, static_cast<int>(std::ceil((x + 1) * sx))));
            std::array<unsigned, 4> sum{};
            for (int row = top; row < bottom; ++row) {
                const std::uint8_t* p = &pixels_[(static_cast<size_t>(row) * width_ + left) * 4];
                for (int col = left; col < right; ++col, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const unsigned count = static_cast<unsigned>((bottom - top) * (right - left));
            auto avg = [&](int c) {
                // Adding half the count rounds to the nearest: a sum of 7 over 4 pixels gives 9 /
                // 4 = 2, not 1.
                return static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            };
            out.Set(x, y, {avg(0), avg(1), avg(2), avg(3)});
        }
    }
    return out;
}

}  // namespace upshot
