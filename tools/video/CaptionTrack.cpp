/*
 * Renders each caption once, when it is added, so drawing a frame only blends finished images.
 * Visibility follows from the time alone, and that one value scales both band and lettering.
 */
#include "CaptionTrack.h"

#include <cmath>

#include "Easing.h"

namespace upshot {
namespace {
constexpr float kRiseOnEntry = 10;    // px the line drifts up while it fades in
constexpr float kBandHalfHeight = 62;  // px above and below the line's centre
constexpr float kBandDarkness = 0.55f;
}  // namespace

void CaptionTrack::Add(CaptionFont& font, const std::string& text, double start, double end, int maxWidth) {
    RgbaImage image = font.Render(text, maxWidth);
    if (!image.empty()) lines_.push_back({start, end, std::move(image)});
}

void CaptionTrack::Draw(double seconds, Canvas& canvas) const {
    for (const Line& line : lines_) {
        // A line from 0.9 to 3.4 fades in until 1.25 and out from 3.05.
        const float shown = ease::Window(seconds, line.start, line.start + kFadeSeconds, line.end - kFadeSeconds, line.end);
        if (shown <= 0) continue;
        const float entry = ease::Out(ease::Ramp(seconds, line.start, line.start + kFadeSeconds * 2));
        const float centerY = kCenterY + kRiseOnEntry * (1 - entry);
        // Drawn before the lettering, which would otherwise be darkened too.
        canvas.DarkenBand(kCenterY - kBandHalfHeight, kCenterY + kBandHalfHeight, kBandDarkness * shown);
        const int left = (canvas.Width() - line.image.width) / 2;
        const int top = static_cast<int>(std::lround(centerY - line.image.height * 0.5f));
        canvas.DrawImage(line.image, left, top, shown);
    }
}

}  // namespace upshot
