/*
 * Fills the parts of the output that the play area leaves free, using the colours and star
 * settings of a component in the world. Enabling a component puts it in a shared list, Of picks
 * one from that list for a world, and Paint works out which sides have room and paints a bar on
 * each. A bar is built up in order: the gradient as its ground, the glow and line along the area's
 * edge, then the stars on top. Nothing is stored between frames, as star placement is computed
 * anew from fixed seeds.
 */
#include "platform/render/SideBars.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(SideBars) {
    t.Field("topColor", &SideBars::topColor);
    t.Field("bottomColor", &SideBars::bottomColor);
    t.Field("edgeColor", &SideBars::edgeColor);
    t.Field("edgeWidth", &SideBars::edgeWidth);
    t.Field("lineColor", &SideBars::lineColor);
    t.Field("lineWidth", &SideBars::lineWidth);
    t.Field("starSprite", &SideBars::starSprite);
    t.Field("starColor", &SideBars::starColor);
    t.Field("starsPerBar", &SideBars::starsPerBar);
}

namespace {
constexpr int kGradientBands = 32;
constexpr int kGlowSteps = 30;

std::vector<const SideBars*>& Enabled() {
    static std::vector<const SideBars*> bars;
    return bars;
}

/// A number in [0, 1) that depends only on `seed`: stars stay where they are from frame to frame.
float Hash01(std::uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // 24 bits fit a float exactly, so the largest result is 0xffffff / 0x1000000, just under 1;
    // more bits could round up to 1.
    return static_cast<float>(seed & 0xffffff) / static_cast<float>(0x1000000);
}
}  // namespace

SideBars::SideBars() = default;
// The shared list holds plain pointers, so a component must leave it before it goes; if it has
// already left, the erase finds nothing.
SideBars::~SideBars() { OnDisable(); }

void SideBars::OnEnable() { Enabled().push_back(this); }
void SideBars::OnDisable() { std::erase(Enabled(), this); }

const SideBars* SideBars::Of(const World* world) {
    // With several enabled in one world, the one enabled first wins.
    for (const SideBars* bars : Enabled())
        if (bars->gameObject()->world() == world) return bars;
    return nullptr;
}

void SideBars::Paint(RenderSystem& renderer, Rect area, Vector2 output) const {
    const float right = area.x + area.width, top = area.y + area.height;
    // The side bars take the full output height, corners included, and the bars below and above
    // only the area's width, so corners are not painted twice. Facing names the bar's edge that
    // touches the area: with an area at x 160, 1600 wide in a 1920 output, the bar 0 to 160 faces
    // right and the bar 1760 to 1920 faces left.
    if (area.x > 0) PaintBar(renderer, {0, 0, area.x, output.y}, Facing::Right, output.y);
    if (right < output.x)
        PaintBar(renderer, {right, 0, output.x - right, output.y}, Facing::Left, output.y);
    if (area.y > 0) PaintBar(renderer, {area.x, 0, area.width, area.y}, Facing::Up, output.y);
    if (top < output.y)
        PaintBar(renderer, {area.x, top, area.width, output.y - top}, Facing::Down, output.y);
}

void SideBars::PaintBar(RenderSystem& renderer, Rect bar, Facing facing, float outputHeight) const {
    PaintGradient(renderer, bar, outputHeight);
    PaintEdge(renderer, bar, facing);
    PaintStars(renderer, bar, facing);
}

// The gradient belongs to the whole output, so bars of any height meet in the same colours.
void SideBars::PaintGradient(RenderSystem& renderer, Rect bar, float outputHeight) const {
    const float band = bar.height / kGradientBands;
    for (int i = 0; i < kGradientBands; ++i) {
        const float y = bar.y + i * band;
        // Measured at the band's middle over the output's height, not the bar's: a bar 90 high at
        // the bottom of a 1080 output only runs through about the first 8% of the blend.
        const float t = outputHeight > 0 ? (y + band / 2) / outputHeight : 0.5f;  // 0 at the bottom
        // The extra pixel of height overlaps the next band, so fractional band heights leave no
        // gaps.
        renderer.graphics().FillRect({bar.x, y, bar.width, band + 1},
                                     Color::Lerp(bottomColor, topColor, t));
    }
}

// A glow fading away from the framed area, and the line on the edge they share.
void SideBars::PaintEdge(RenderSystem& renderer, Rect bar, Facing facing) const {
    Graphics& graphics = renderer.graphics();
    const bool across =
        facing == Facing::Right || facing == Facing::Left;  // the edge runs up and down
    const float depth = across ? bar.width : bar.height;
    // Glow and line are both limited to the bar's depth, so a narrow bar gets a squeezed glow
    // instead of one spilling past its outer side.
    const float step = std::min(edgeWidth, depth) / kGlowSteps;
    const float line = std::min(lineWidth, depth);
    // The strip `from` .. `from + thickness` away from the area's edge, in output pixels.
    const auto strip = [&](float from, float thickness) -> Rect {
        switch (facing) {
            case Facing::Right:
                return {bar.x + bar.width - from - thickness, bar.y, thickness, bar.height};
            case Facing::Left: return {bar.x + from, bar.y, thickness, bar.height};
            case Facing::Up:
                return {bar.x, bar.y + bar.height - from - thickness, bar.width, thickness};
            case Facing::Down: return {bar.x, bar.y + from, bar.width, thickness};
        }
        return {};
    };
    for (int i = 0; i < kGlowSteps; ++i) {
        Color glow = edgeColor;
        // Squared below, this leaves full alpha at the area's edge and a quarter of it halfway out
        // (step 15 of 30: 0.5 × 0.5).
        const float fade = 1 - static_cast<float>(i) / kGlowSteps;
        glow.a *= fade * fade;  // soft towards the outside
        graphics.FillRect(strip(i * step, step), glow);
    }
    // Drawn after the glow, whose strongest strips start at the same edge and would otherwise
    // cover it.
    graphics.FillRect(strip(0, line), lineColor);
}

void SideBars::PaintStars(RenderSystem& renderer, Rect bar, Facing facing) const {
    if (starSprite.empty() || starsPerBar <= 0) return;
    const SpritePtr star = renderer.sprites().Load(starSprite);
    const std::uint32_t side = static_cast<std::uint32_t>(facing) + 1;
    for (int i = 0; i < starsPerBar; ++i) {
        // The side is part of the seed so that opposite bars do not show the same pattern; offsets
        // 0 to 4 then give each star separate values for x, y, size, alpha and rotation.
        const std::uint32_t seed = side * 7919u + static_cast<std::uint32_t>(i) * 104729u;
        // Positions keep 8% of the bar's width free at the left and right but use its full height.
        const Vector2 at{bar.x + bar.width * (0.08f + 0.84f * Hash01(seed)),
                         bar.y + bar.height * Hash01(seed + 1)};
        const float size = 10 + 18 * Hash01(seed + 2);
        Color tint = starColor;
        tint.a *= 0.4f + 0.6f * Hash01(seed + 3);
        renderer.sprites().Draw(*star, at, {size, size},
                                {.rotation = 360 * Hash01(seed + 4), .tint = tint});
    }
}

}  // namespace upshot
