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
    return static_cast<float>(seed & 0xffffff) / static_cast<float>(0x1000000);
}
}  // namespace

SideBars::SideBars() = default;
SideBars::~SideBars() { OnDisable(); }

void SideBars::OnEnable() { Enabled().push_back(this); }
void SideBars::OnDisable() { std::erase(Enabled(), this); }

const SideBars* SideBars::Of(const World* world) {
    for (const SideBars* bars : Enabled())
        if (bars->gameObject()->world() == world) return bars;
    return nullptr;
}

void SideBars::Paint(RenderSystem& renderer, Rect area, Vector2 output) const {
    if (area.x > 0) PaintBar(renderer, {0, 0, area.x, output.y}, true);
    const float right = area.x + area.width;
    if (right < output.x) PaintBar(renderer, {right, 0, output.x - right, output.y}, false);
}

void SideBars::PaintBar(RenderSystem& renderer, Rect bar, bool areaOnRight) const {
    Graphics& graphics = renderer.graphics();
    const float band = bar.height / kGradientBands;
    for (int i = 0; i < kGradientBands; ++i) {
        const float t = (i + 0.5f) / kGradientBands;  // 0 at the bottom
        graphics.FillRect({bar.x, bar.y + i * band, bar.width, band + 1}, Color::Lerp(bottomColor, topColor, t));
    }
    const float edgeX = areaOnRight ? bar.x + bar.width : bar.x;
    const float step = std::min(edgeWidth, bar.width) / kGlowSteps;
    for (int i = 0; i < kGlowSteps; ++i) {
        Color glow = edgeColor;
        const float fade = 1 - static_cast<float>(i) / kGlowSteps;
        glow.a *= fade * fade;  // soft towards the outside
        const float x = areaOnRight ? edgeX - (i + 1) * step : edgeX + i * step;
        graphics.FillRect({x, bar.y, step, bar.height}, glow);
    }
    const float line = std::min(lineWidth, bar.width);
    graphics.FillRect({areaOnRight ? edgeX - line : edgeX, bar.y, line, bar.height}, lineColor);
    if (starSprite.empty() || starsPerBar <= 0) return;
    const SpritePtr star = renderer.sprites().Load(starSprite);
    const std::uint32_t side = areaOnRight ? 1 : 2;
    for (int i = 0; i < starsPerBar; ++i) {
        const std::uint32_t seed = side * 7919u + static_cast<std::uint32_t>(i) * 104729u;
        const Vector2 at{bar.x + bar.width * (0.08f + 0.84f * Hash01(seed)), bar.y + bar.height * Hash01(seed + 1)};
        const float size = 10 + 18 * Hash01(seed + 2);
        Color tint = starColor;
        tint.a *= 0.4f + 0.6f * Hash01(seed + 3);
        renderer.sprites().Draw(*star, at, {size, size}, {.rotation = 360 * Hash01(seed + 4), .tint = tint});
    }
}

}  // namespace upshot
