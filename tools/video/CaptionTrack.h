#pragma once
// The captions of one cutscene: each line fades in, stays and fades out at its times, centred
// near the bottom of the picture over a soft dark band.
#include <string>
#include <vector>

#include "Canvas.h"
#include "CaptionFont.h"
#include "RgbaImage.h"

namespace upshot {

class CaptionTrack {
public:
    /// Fade in and out, seconds.
    static constexpr double kFadeSeconds = 0.35;
    /// Height of the line's centre, px from the top of a 960-pixel-high picture.
    static constexpr float kCenterY = 880;

    /// Shows `text` from `start` to `end` seconds; nothing when `font` has no font loaded.
    void Add(CaptionFont& font, const std::string& text, double start, double end, int maxWidth);
    /// Paints the captions visible at `seconds`.
    void Draw(double seconds, Canvas& canvas) const;

private:
    struct Line {
        double start, end;
        RgbaImage image;
    };
    std::vector<Line> lines_;
};

}  // namespace upshot
