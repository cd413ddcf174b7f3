/*
 * Owns one block of RGBA pixels from FFmpeg's allocator and hands it from frame to frame without
 * copying. Allocate drops the old block before asking for a new one, so a failed call leaves the
 * frame empty. A moved-from or released frame has a null pointer and zero sizes, which the loops
 * and bounds checks here treat as having no pixels.
 */
#include "platform/video/VideoFrame.h"

#include <cstring>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

namespace upshot {
namespace {
// Row alignment in bytes; wide enough for the scaler's widest vector writes.
constexpr int kRowAlignment = 64;
}  // namespace

VideoFrame::~VideoFrame() { Release(); }

VideoFrame::VideoFrame(VideoFrame&& other) noexcept { TakeFrom(other); }

VideoFrame& VideoFrame::operator=(VideoFrame&& other) noexcept {
    if (this != &other) {
        // The old block must go before TakeFrom overwrites its pointer, or it would leak.
        Release();
        TakeFrom(other);
    }
    return *this;
}

void VideoFrame::TakeFrom(VideoFrame& other) {
    pixels_ = other.pixels_;
    pitch_ = other.pitch_;
    width_ = other.width_;
    height_ = other.height_;
    other.pixels_ = nullptr;
    other.pitch_ = other.width_ = other.height_ = 0;
}

bool VideoFrame::Allocate(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) return false;
    std::uint8_t* planes[4] = {};
    int linesizes[4] = {};
    if (av_image_alloc(planes, linesizes, width, height, AV_PIX_FMT_RGBA, kRowAlignment) < 0)
        return false;
    pixels_ = planes[0];
    // Padded row length: 540 pixels need 2160 bytes and get 2176, the next multiple of 64.
    pitch_ = linesizes[0];
    width_ = width;
    height_ = height;
    FillBlack();
    return true;
}

void VideoFrame::Release() {
    // av_freep also nulls the pointer, so a second Release does nothing.
    av_freep(&pixels_);
    pitch_ = width_ = height_ = 0;
}

void VideoFrame::FillBlack() {
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
        std::memset(row, 0, static_cast<size_t>(width_) * 4);
        for (int x = 0; x < width_; ++x) row[x * 4 + 3] = 255;
    }
}

Color VideoFrame::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Black();
    const std::uint8_t* p = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace upshot
