#pragma once
// A small picture held in floats (a rendered caption, for one), drawn onto a Canvas.
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

struct RgbaImage {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<Color> pixels;  ///< row by row from the top, straight (not premultiplied) alpha

    bool empty() const { return width == 0 || height == 0; }
    Color& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace upshot
