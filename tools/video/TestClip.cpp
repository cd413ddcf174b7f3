/*
 * Describes and paints a 24-frame clip of two flat colours.
 */
#include "TestClip.h"

namespace upshot {

ClipFormat TestClip::Format() const {
    ClipFormat format;
    format.width = 64;
    format.height = 64;
    format.framesPerSecond = 24;
    format.frameCount = 24;
    format.keyframeInterval = 6;
    format.bitsPerSecond = 200'000;
    return format;
}

void TestClip::Draw(double seconds, Canvas& canvas) {
    // Frame 12, a keyframe, falls at exactly 0.5 s and is the first blue one.
    canvas.Fill(seconds < 0.5 ? Color{1, 0, 0} : Color{0, 0, 1});
}

}  // namespace upshot
