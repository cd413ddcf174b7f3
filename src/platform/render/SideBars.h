#pragma once
// SideBars: how the bars beside the play area look when the output is wider than the game's
// widest shape (see Screen), and the bars above and below a picture of another shape (a
// cutscene on a tall screen). A vertical gradient, a soft glow along the edges of what they
// frame with a thin line on them, and a sparse field of stars that stays put. Without an
// enabled SideBars the bars are black.
#include <cstdint>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace upshot {

class RenderSystem;
class World;

class SideBars : public Component {
    UPSHOT_COMPONENT(SideBars, Component)
public:
    SideBars();
    ~SideBars() override;

    Color topColor{0.03f, 0.04f, 0.13f, 1};     ///< the bars' colour at the top
    Color bottomColor{0.01f, 0.01f, 0.05f, 1};  ///< and at the bottom
    Color edgeColor{0.25f, 0.55f, 1, 0.35f};    ///< the glow along the play area, fading outwards
    float edgeWidth = 90;                       ///< how far the glow reaches, output pixels
    Color lineColor{0.55f, 0.8f, 1, 0.8f};      ///< the line on the play area's edges
    float lineWidth = 3;                        ///< output pixels
    std::string starSprite = "Star";            ///< a content sprite; empty draws no stars
    Color starColor{0.8f, 0.88f, 1, 0.45f};
    int starsPerBar = 14;

    /// The first enabled SideBars of `world`, or nullptr.
    static const SideBars* Of(const World* world);
    /// Paints the bars: everything of an output of `output` pixels outside `area` (output pixels).
    /// Bars to the left and right run the full height; bars below and above fill the gap between.
    void Paint(RenderSystem& renderer, Rect area, Vector2 output) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Which side of the bar the framed area lies on: the glow and the line are on that edge.
    enum class Facing { Right, Left, Up, Down };
    void PaintBar(RenderSystem& renderer, Rect bar, Facing facing, float outputHeight) const;
    void PaintGradient(RenderSystem& renderer, Rect bar, float outputHeight) const;
    void PaintEdge(RenderSystem& renderer, Rect bar, Facing facing) const;
    void PaintStars(RenderSystem& renderer, Rect bar, Facing facing) const;
};

}  // namespace upshot
