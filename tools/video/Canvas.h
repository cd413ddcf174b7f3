#pragma once
// A small software rasterizer for the cutscene pictures: a floating-point RGB picture with
// antialiased shapes, additive glows and fades. Coordinates are pixels, x to the right and
// y downwards from the top-left corner; a pixel's centre is at (x + 0.5, y + 0.5).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }    ///< pixels
    int Height() const { return height_; }  ///< pixels

    /// Paints every pixel `color`.
    void Fill(Color color);
    /// Paints columns [x0, x1) of rows [y0, y1) (clipped to the picture), each row in
    /// `colorOfRow(y)`.
    void FillRows(int x0, int x1, int y0, int y1, const std::function<Color(int)>& colorOfRow);
    /// Rectangle from (x0, y0) to (x1, y1) with corners rounded by `radius` px, blended by alpha.
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color color);
    /// Axis-aligned ellipse with radii rx, ry px, blended by alpha.
    void FillEllipse(Vector2 center, float rx, float ry, Color color);
    void FillCircle(Vector2 center, float radius, Color color) {
        FillEllipse(center, radius, radius, color);
    }
    /// Any simple polygon, blended by alpha; edges sampled 4×4 per pixel.
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    /// Five-pointed star of outer and inner radius (px), turned by `degrees` clockwise.
    void FillStar(Vector2 center, float outerRadius, float innerRadius, float degrees, Color color);
    /// Adds light that falls off softly to nothing at `radius` px; `intensity` 1 adds `color` at
    /// the centre.
    void AddGlow(Vector2 center, float radius, Color color, float intensity);
    /// Multiplies every pixel by `brightness` (0 is black): fades in and out.
    void Scale(float brightness);
    /// Writes the picture as dithered RGBA bytes (alpha 255) into rows `pitch` bytes apart.
    void WriteRgba(std::uint8_t* pixels, int pitch) const;

private:
    struct Span {
        int x0, y0, x1, y1;  // pixel range, end exclusive
    };
    Span Clip(float x0, float y0, float x1, float y1) const;
    void Blend(int x, int y, Color color, float coverage);
    float* At(int x, int y) { return &rgb_[(static_cast<size_t>(y) * width_ + x) * 3]; }

    int width_;
    int height_;
    std::vector<float> rgb_;
};

}  // namespace upshot
