/*
 * Stores the output size and the widest allowed aspect, and works out the play area from them on
 * each request. Size, point conversion and hit test all go through area(), so they follow a resize
 * at once and cannot disagree.
 */
#include "platform/base/Screen.h"

#include <cmath>

namespace upshot {
namespace {
struct ScreenState {
    Vector2 output{1080, 1920};
    float widestAspect = 0;
};
ScreenState& S() {
    static ScreenState state;
    return state;
}
}  // namespace

void Screen::SetOutputSize(Vector2 pixels) { S().output = pixels; }
Vector2 Screen::outputSize() { return S().output; }
void Screen::SetWidestAspect(float widthOverHeight) {
    // Negative values and NaN also become 0, meaning no limit.
    S().widestAspect = widthOverHeight > 0 ? widthOverHeight : 0;
}
float Screen::widestAspect() { return S().widestAspect; }

Rect Screen::area() {
    const Vector2 output = S().output;
    const float widest = S().widestAspect;
    if (widest <= 0 || output.y <= 0 || output.x <= output.y * widest)
        return {0, 0, output.x, output.y};
    // For a 1920×1080 output and a widest aspect of 0.5625, the width is 607.5 and the left edge
    // floor(656.25) = 656.
    const float width = output.y * widest;
    return {std::floor((output.x - width) * 0.5f), 0, width, output.y};  // on whole pixels
}

Vector2 Screen::size() {
    const Rect a = area();
    return {a.width, a.height};
}

Vector2 Screen::OutputToArea(Vector2 outputPoint) {
    const Rect a = area();
    // Not clamped: a point in the left bar gets a negative x.
    return {outputPoint.x - a.x, outputPoint.y - a.y};
}

bool Screen::InArea(Vector2 outputPoint) { return area().Contains(outputPoint); }

Vector2 Screen::LogicalOutputFor(Vector2 pixels, float areaWidth, float widestAspect) {
    if (pixels.x <= 0 || pixels.y <= 0 || areaWidth <= 0) return pixels;
    const float aspect = pixels.x / pixels.y;
    // The area is as tall as the output; on a wide output it is `widestAspect` wide per unit of
    // height.
    const bool wide = widestAspect > 0 && aspect > widestAspect;
    // With areaWidth 1080 and widestAspect 0.5625, 1920×1080 pixels give height 1920 and width
    // 3413.
    const float height = wide ? areaWidth / widestAspect : areaWidth / aspect;
    return {std::round(height * aspect), std::round(height)};
}

}  // namespace upshot
