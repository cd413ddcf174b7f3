#pragma once
// Blends a picture over pixels in memory, both 32-bit ARGB with straight alpha, with exactly
// the arithmetic of SDL's software renderer (a picture blended either way is the same to the
// bit), eight or four pixels at a time where the processor can. The offscreen device copies the
// world's sprites with it: SDL blends one pixel at a time, three to four times slower.
#include <cstdint>
#include <vector>

#include "platform/render/Bitmap.h"

namespace upshot {

/// Blends `height` rows of `width` pixels of `source` over `target`; pitches are in pixels.
void BlendPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
                 int targetPitch, int width, int height);

/// The same with `tint` multiplied into each source pixel first, as SDL's software renderer
/// draws a tinted copy (with rounding of its own; a white tint is no tint, blended as above).
void BlendTintedPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
                       int targetPitch, int width, int height, Rgba8 tint);

/// One row of pixels blended one way.
using PixelRowBlender = void (*)(const std::uint32_t* source, std::uint32_t* target, int width);
/// Every way this build and processor can blend a row (pixel by pixel first, then the SSE2 and
/// AVX2 loops where they run), so tests can hold each to SDL's arithmetic, not only the fastest.
std::vector<PixelRowBlender> EveryPixelRowBlender();

}  // namespace upshot
