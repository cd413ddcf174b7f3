#include "platform/render/OpacityMap.h"

#include <algorithm>
#include <cmath>

namespace upshot {

OpacityMap::OpacityMap(const Bitmap& image)
    : width_(image.Width()),
      height_(image.Height()),
      columns_((width_ + kBlock - 1) / kBlock),
      rows_((height_ + kBlock - 1) / kBlock),
      least_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 255) {
    const std::uint8_t* pixels = image.Data();
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* blocks = &least_[static_cast<size_t>(y / kBlock) * static_cast<size_t>(columns_)];
        const std::uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(image.Pitch());
        for (int x = 0; x < width_; ++x) {
            std::uint8_t& least = blocks[x / kBlock];
            least = std::min(least, row[x * 4 + 3]);
        }
    }
}

float OpacityMap::LeastAlpha(int left, int top, int right, int bottom) const {
    if (left < 0 || top < 0 || right > width_ || bottom > height_ || left >= right || top >= bottom) return 0;
    std::uint8_t least = 255;
    for (int by = top / kBlock; by <= (bottom - 1) / kBlock; ++by) {
        const std::uint8_t* blocks = &least_[static_cast<size_t>(by) * static_cast<size_t>(columns_)];
        for (int bx = left / kBlock; bx <= (right - 1) / kBlock; ++bx) least = std::min(least, blocks[bx]);
    }
    return static_cast<float>(least) / 255.0f;
}

OpacityMap OpacityMap::Faded(float alpha) const {
    OpacityMap faded = *this;
    const float scale = Clamp01(alpha);
    for (std::uint8_t& least : faded.least_)
        least = static_cast<std::uint8_t>(std::floor(static_cast<float>(least) * scale));  // never more than the truth
    return faded;
}

}  // namespace upshot
