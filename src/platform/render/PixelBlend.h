#pragma once
// Blends a picture over pixels in memory, both 32-bit ARGB with straight alpha, with exactly
// the arithmetic of SDL's software renderer (a picture blended either way is the same to the
// bit), eight or four pixels at a time where the processor can. The offscreen device copies the
// world's sprites with it: SDL blends one pixel at a time, three to four times slower.
#include <cstdint>

namespace upshot {

/// Blends `height` rows of `width` pixels of `source` over `target`; pitches are in pixels.
void BlendPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, int width,
                 int height);

}  // namespace upshot
