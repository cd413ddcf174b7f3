#pragma once
// Small helpers for reading test pictures in the game's screen convention (origin bottom-left).
#include <cstdlib>
#include <ostream>

#include "platform/render/Bitmap.h"

namespace upshot {

inline std::ostream& operator<<(std::ostream& out, const Rgba8& p) {
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a)
               << ")";
}

/// The pixel at screen position (x, y) with y counted up from the bottom row.
inline Rgba8 ScreenPixel(const Bitmap& screen, int x, int y) {
    return screen.At(x, screen.Height() - 1 - y);
}

/// Every channel within `tolerance` (0..255) of the expected value.
inline bool Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance &&
           std::abs(actual.a - expected.a) <= tolerance;
}

}  // namespace upshot
