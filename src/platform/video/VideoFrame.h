#pragma once
// One decoded video picture in RGBA: bytes R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32),
// rows padded to 64 bytes. FFmpeg's scaler writes whole aligned blocks, so a tightly packed buffer
// of an odd-sized frame (540 pixels wide, for one) would be overrun; this one never is.
#include <cstdint>

#include "platform/base/Math.h"

namespace upshot {

class VideoFrame {
public:
    VideoFrame() = default;
    ~VideoFrame();
    VideoFrame(const VideoFrame&) = delete;
    VideoFrame& operator=(const VideoFrame&) = delete;
    VideoFrame(VideoFrame&& other) noexcept;
    VideoFrame& operator=(VideoFrame&& other) noexcept;

    /// Makes a black, opaque picture of width×height pixels; false (and empty) if out of memory.
    bool Allocate(int width, int height);
    /// Frees the pixels; the frame is then 0×0.
    void Release();
    /// Paints every pixel opaque black.
    void FillBlack();

    int Width() const { return width_; }        ///< pixels
    int Height() const { return height_; }      ///< pixels
    int Pitch() const { return pitch_; }        ///< bytes from one row to the next (≥ 4 × width)
    std::uint8_t* Pixels() { return pixels_; }  ///< first byte of the top row
    const std::uint8_t* Pixels() const { return pixels_; }  ///< first byte of the top row
    /// Colour of the pixel at column x, row y (0,0 is the top-left), channels 0..1; black outside.
    Color PixelAt(int x, int y) const;

private:
    void TakeFrom(VideoFrame& other);

    std::uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace upshot
