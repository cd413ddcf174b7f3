#pragma once
// Blends a turned (and possibly stretched or mirrored) picture over pixels in memory, as SDL's
// software renderer draws a turned copy, but in one pass and without SDL's temporary surfaces:
// each screen pixel inside the turned quad reads the picture bilinearly at the place it covers,
// and a row of such pixels is blended with SDL's own arithmetic (PixelBlend). No allocation.
#include <cstdint>

#include "platform/render/Bitmap.h"

namespace upshot {

/// Where and how the picture lies, in the screen's pixels with rows running down (SDL's
/// convention): its centre, its drawn width and height, its turn in degrees clockwise on the
/// screen, and mirroring in its own frame before the turn.
struct TurnedPlace {
    float centerX = 0, centerY = 0;
    float width = 0, height = 0;
    double degreesClockwise = 0;
    bool flipX = false, flipY = false;
};

/// Blends `source` (ARGB, `sourceWidth` × `sourceHeight`, rows top first) placed at `place` onto
/// `target` (`targetWidth` × `targetHeight` pixels, `targetPitch` pixels a row), `tint` multiplied
/// in.
void BlendTurnedPixels(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                       std::uint32_t* target, int targetPitch, int targetWidth, int targetHeight,
                       const TurnedPlace& place, Rgba8 tint);

}  // namespace upshot
