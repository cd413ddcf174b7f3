#pragma once
// Everything that moves in the story's pictures at one instant, in world pixels (x to the right
// from the shaft's left edge, y upwards from the shaft's floor). The cutscenes compute it from
// the time; StoryWorld paints it.
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

/// A spot of light: trails, bursts, twinkles.
struct Sparkle {
    Vector2 position;      ///< world px
    float radius = 10;     ///< px
    Color color{1, 1, 1};  ///< light colour
    float intensity = 1;   ///< 1 adds the full colour at the centre
};

struct StoryMoment {
    float cameraY = 0;              ///< world height shown at the middle of the screen, px
    float skyLight = 0;             ///< 0 the night sky, 1 the sky lit up again
    float brightness = 1;           ///< 0 black (fades), 1 full
    Vector2 star;                   ///< centre of the fallen star, world px
    float starSize = 1;             ///< 1 is its usual size
    float starGlow = 1;             ///< 0 faded, 1 bright, above 1 blazing
    float starSpin = 0;             ///< degrees clockwise
    Vector2 ball;                   ///< centre of the ball, world px
    Vector2 ballLook;               ///< where its eyes turn, up to length 1 (y up)
    Vector2 ballSquash{1, 1};       ///< width and height factors
    std::vector<Sparkle> sparkles;  ///< drawn on top of everything but the captions
    std::vector<Vector2> aimDots;   ///< a dotted launch line, world px
};

}  // namespace upshot
