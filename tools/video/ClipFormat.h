#pragma once
// How one clip is encoded: picture size, timing and the encoder's budget.

namespace upshot {

struct ClipFormat {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    int framesPerSecond = 24;   ///< frames per second
    int frameCount = 0;         ///< frames in the clip; length = frameCount / framesPerSecond seconds
    int keyframeInterval = 24;  ///< frames between keyframes (how finely a player can skip)
    int bitsPerSecond = 0;      ///< target bit rate, bits per second

    double Seconds() const { return static_cast<double>(frameCount) / framesPerSecond; }  ///< length, seconds
};

}  // namespace upshot
