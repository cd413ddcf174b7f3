#pragma once
// How one clip is encoded: picture size, timing and the encoder's budget.

namespace upshot {

struct ClipFormat {
    int width = 0;             ///< pixels
    int height = 0;            ///< pixels
    int framesPerSecond = 24;  ///< frames per second
    int frameCount = 0;  ///< frames in the clip; length = frameCount / framesPerSecond seconds
    int keyframeInterval = 24;  ///< frames between keyframes (how finely a player can skip)
    int bitsPerSecond = 0;      ///< target bit rate, bits per second

    double Seconds() const {
        return static_cast<double>(frameCount) / framesPerSecond;
    }  ///< length, seconds

    /// The story cutscenes' format: 540×960 portrait at 24 fps, a keyframe a second, 2 Mbit/s.
    static ClipFormat Story(double seconds) {
        ClipFormat format;
        format.width = 540;
        format.height = 960;
        format.framesPerSecond = 24;
        format.frameCount = static_cast<int>(seconds * format.framesPerSecond);
        format.keyframeInterval = 24;
        format.bitsPerSecond = 2'000'000;
        return format;
    }
};

}  // namespace upshot
