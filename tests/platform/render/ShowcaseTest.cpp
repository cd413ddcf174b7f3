// One picture with every kind of sprite and text, written next to the test binary
// (render_showcase.png) so a person can look at edges and glyphs; the checks read it back.
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PixelCheck.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextBlock.h"

namespace upshot {
namespace {
using nlohmann::json;

// Builds a five-pointed star as a polygon of ten points, listed in order around the centre so that
// its sides do not cross.
json Star() {
    json points = json::array();
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step. Even steps are tips at radius 0.5, odd
        // ones notches at 0.2. The factor 0.95 on y puts the top tip at 0.475.
        const float angle = kPi / 2 + i * kPi / 5, radius = i % 2 ? 0.2f : 0.5f;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle) * 0.95f});
    }
    return {{"shape", "polygon"},
            {"points", points},
            {"fill", "#FFD23F"},
            {"outline", {{"width", 0.04}, {"color", "#FFFFFF"}}}};
}

TEST(Showcase, ShapesAndChineseTextOnTheNightSky) {
    auto graphics = Graphics::CreateOffscreen(360, 480);
    ASSERT_NE(graphics, nullptr);
    SpriteLibrary sprites(*graphics);
    FontLibrary fonts;
    TextRenderer text(*graphics, fonts);

    // In bytes this background is 0.05 * 255 = 13, 20 and 64, the colour expected below in the
    // hole of the ring.
    graphics->Clear({0.05f, 0.08f, 0.25f, 1});
    const json ball = json::parse(R"({"shape": "circle", "fill": [1, 0.8, 0.2, 1],
        "outline": {"width": 0.06, "color": [1, 1, 1, 1]}, "glow": {"radius": 0.3, "color": [1, 0.8, 0.2, 0.6]}})");
    const json block =
        json::parse(R"({"shape": "roundedBox", "cornerRadius": 0.25, "fill": "#3FA7FF",
        "outline": {"width": 0.08, "color": "#E0F4FF"}})");
    // The fill has alpha 0, so the background can show through. At 90 pixels the band is 10.8 wide
    // and the glow reaches 18, leaving about 16 clear pixels around the centre.
    const json ring = json::parse(R"({"shape": "circle", "fill": [0, 0, 0, 0],
        "outline": {"width": 0.12, "color": "#FF5A8A"}, "glow": {"radius": 0.2, "color": "#FF5A8A80"}})");
    sprites.Draw(*sprites.FromDescription(ball, "showcase"), {90, 380}, {100, 100});
    sprites.Draw(*sprites.FromDescription(block, "showcase"), {250, 380}, {140, 80},
                 {.rotation = 15});
    sprites.Draw(*sprites.FromDescription(Star(), "showcase"), {90, 250}, {110, 110});
    sprites.Draw(*sprites.FromDescription(ring, "showcase"), {250, 250}, {90, 90});
    // No such sprite exists, so Load hands back a placeholder that can still be drawn, and the
    // dereference is valid.
    sprites.Draw(*sprites.Load("NoSuchSpriteForTheShowcase"), {330, 150}, {30, 30});

    // The checks below read no text pixels; these blocks are there to be looked at. They show a
    // plain centred line, colour, bold and size tags within one line, and a sentence wrapped at
    // 300 pixels.
    TextBlock score, rate, tip;
    score.Draw(text, "最高分: 123", {.size = 32, .align = HorizontalAlign::Center},
               {0, 120, 360, 50}, Color::White());
    rate.Draw(text, "高帧率: <color=#7CFF6B>开</color>  <b>粗体</b> <size=20>小字</size>",
              {.size = 26, .align = HorizontalAlign::Center}, {0, 80, 360, 40}, {1, 1, 1, 0.9f});
    tip.Draw(text, "按住屏幕并拖动来发射小球，松开后小球会飞向相反的方向。",
             {.size = 18, .wrapWidth = 300, .align = HorizontalAlign::Center}, {30, 5, 300, 70},
             {0.8f, 0.9f, 1, 1});

    // Asserted, because the checks read the saved file: going on after a failed save could test a
    // picture left by an earlier run.
    ASSERT_TRUE(graphics->SavePNG("render_showcase.png"));
    const std::optional<Bitmap> shot = ImageFile::Load("render_showcase.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(Near(ScreenPixel(*shot, 90, 380), {255, 204, 51, 255})) << "ball centre";
    EXPECT_TRUE(Near(ScreenPixel(*shot, 250, 250), {13, 20, 64, 255}, 4)) << "the ring is hollow";
    EXPECT_EQ(ScreenPixel(*shot, 330, 150), (Rgba8{255, 0, 255, 255})) << "placeholder";
}

}  // namespace
}  // namespace upshot
