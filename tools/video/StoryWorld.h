#pragma once
// The place where the story happens, painted for a StoryMoment: a night sky full of stars above a
// tall shaft of coloured blocks, the fallen star, and the little ball at the bottom. The layout is
// the same in every clip, so the opening and the ending show one world.
#include <vector>

#include "Canvas.h"
#include "StoryMoment.h"

namespace upshot {

class StoryWorld {
public:
    static constexpr float kWidth = 540;      ///< world px, the width of the picture
    static constexpr float kRimY = 2400;      ///< top of the shaft's walls, world px
    static constexpr float kLedgeTop = 2380;  ///< the top ledge where the star lies, world px
    static constexpr float kLedgeLeft = 300;  ///< its free end; it reaches the right wall, world px
    static constexpr float kFloorTop = 40;    ///< floor of the shaft, world px
    static constexpr float kWallWidth = 34;   ///< px
    static constexpr float kBallRadius = 22;  ///< px
    static constexpr float kStarRadius = 26;  ///< outer radius at size 1, px

    StoryWorld();

    /// Paints the whole picture for `moment`; `seconds` drives the twinkling.
    void Draw(const StoryMoment& moment, double seconds, Canvas& canvas) const;

private:
    struct BackgroundStar {
        Vector2 position;
        float radius;
        float phase;
        float speed;
        float nightVisibility;  // how much of it shows before the sky lights up; below 0 not at all
    };
    struct Block {
        float x0, y0, x1, y1;
        Color color;
        bool round;  // a round bumper instead of a bar
    };

    // World to screen: the camera looks straight at the shaft, one world pixel per screen pixel.
    struct View {
        float cameraY;
        float halfHeight;
        float Y(float worldY) const { return halfHeight - (worldY - cameraY); }
        Vector2 At(Vector2 world) const { return {world.x, Y(world.y)}; }
    };

    void DrawSky(const StoryMoment& m, const View& view, double seconds, Canvas& canvas) const;
    void DrawShaft(const StoryMoment& m, const View& view, Canvas& canvas) const;
    void DrawBlocks(const View& view, Canvas& canvas) const;
    void DrawLedge(const View& view, Canvas& canvas) const;
    void DrawStar(const StoryMoment& m, const View& view, Canvas& canvas) const;
    void DrawBall(const StoryMoment& m, const View& view, Canvas& canvas) const;
    void DrawEffects(const StoryMoment& m, const View& view, Canvas& canvas) const;

    std::vector<BackgroundStar> stars_;
    std::vector<Block> blocks_;
};

}  // namespace upshot
