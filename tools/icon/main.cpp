// make_icon draws the desktop icon from the game's own art: the ball as its template composes it
// (halo, core and shine sprites with their colours, sizes and offsets) on a rounded square in the
// night-sky colour of the game's camera, at each size a desktop asks for.
//
//   make_icon BALL_TEMPLATE SPRITES_DIR OUT_DIR SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/upshot.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/Bitmap.h"
#include "platform/render/ImageFile.h"
#include "platform/render/ShapeRasterizer.h"

using namespace upshot;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The card behind the ball is tinted with this colour, so the icon's background matches the
// game's.
constexpr Color kSky{0.03f, 0.05f, 0.16f, 1};  // the cameras' background colour
constexpr float kBallShare = 0.34f;            // the ball's core diameter over the icon's side

// One sprite of the ball, ready to draw: sizes and offsets stay in ball units, so the same layers
// serve every icon size.
struct Layer {
    VectorShape shape;
    Color tint;
    float size;      ///< diameter in ball units
    Vector2 offset;  ///< ball units, y up
};

// Exceptions are switched off in the parser, so a missing or malformed file yields a discarded
// value instead of throwing. main's is_object() test turns that into an error message.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// Accepts RGB or RGBA arrays, with alpha 1 when the fourth number is absent. Anything that is not
// an array of at least three entries counts as white, which leaves the sprite's own colours
// unchanged when it is used as a tint.
Color ColorOf(const Json& c) {
    if (!c.is_array() || c.size() < 3) return Color::White();
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
            c.size() > 3 ? c[3].get<float>() : 1.0f};
}

/// The ball's sprite layers in drawing order, from its template's direct children.
std::vector<Layer> BallLayers(const Json& ball, const fs::path& sprites) {
    std::vector<std::pair<int, Layer>> layers;
    for (const Json& child : ball.value("children", Json::array())) {
        const Json transform = child.value("transform", Json::object());
        // Inactive children are left out of the icon; a child without the flag counts as active.
        if (child.contains("active") && !child["active"].get<bool>()) continue;
        for (const Json& c : child.value("components", Json::array())) {
            if (c.value("type", "") != "SpriteRenderer" || !c["sprite"].is_string()) continue;
            std::string error;
            const auto shape = VectorShape::FromJson(
                ReadJson(sprites / (c["sprite"].get<std::string>() + ".json")), error);
            // A sprite that gives no shape drops only its own layer, and the others are still
            // drawn.
            if (!shape) continue;
            // Only the x component of scale and size is read, so layers are taken to be as wide as
            // they are high. A size of 2 at scale 0.5 gives a diameter of 1 ball unit.
            const float scale =
                transform.contains("scale") ? transform["scale"][0].get<float>() : 1.0f;
            const float size = c.contains("size") ? c["size"][0].get<float>() : 1.0f;
            const Json pos = transform.value("position", Json::array({0, 0, 0}));
            layers.push_back({c.value("sortingOrder", 0),
                              {*shape,
                               ColorOf(c["color"]),
                               size * scale,
                               {pos[0].get<float>(), pos[1].get<float>()}}});
        }
    }
    // Lower sorting orders are drawn first and so end up underneath. The sort must be stable,
    // because layers with equal orders keep the template's order.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Layer> out;
    for (auto& [order, layer] : layers) out.push_back(layer);
    return out;
}

// Source-over blending for straight, not premultiplied, alpha. With both alphas at 0.5, outA is
// 0.75, so the source weighs 0.5/0.75 = 2/3 and the destination 1/3. The early return avoids
// dividing by zero where both are transparent.
Rgba8 Over(Rgba8 dst, Color src) {
    const float a = src.a, keep = 1 - a;
    const Color d = dst.ToColor();
    const float outA = a + d.a * keep;
    if (outA <= 0) return {};
    auto mix = [&](float s, float t) { return (s * a + t * d.a * keep) / outA; };
    return Rgba8::From({mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), outA});
}

// Turns the centre into a top-left corner in whole pixels: a 240 px picture centred at 128 starts
// at 8.
void Draw(Bitmap& icon, const Bitmap& picture, float centreX, float centreY) {
    const int left = static_cast<int>(std::lround(centreX - picture.Width() / 2.0f));
    const int top = static_cast<int>(std::lround(centreY - picture.Height() / 2.0f));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Color c = picture.At(x, y).ToColor();
            if (c.a > 0) icon.Set(left + x, top + y, Over(icon.At(left + x, top + y), c));
        }
}

// The tint is multiplied into the sprite's pixels, alpha included, before blending, so a
// half-transparent tint also thins the sprite's soft edges.
void DrawTinted(Bitmap& icon, const VectorShape& shape, Color tint, int pixels, float cx,
                float cy) {
    RasterizedShape r = ShapeRasterizer::Rasterize(shape, pixels, pixels);
    for (int y = 0; y < r.image.Height(); ++y)
        for (int x = 0; x < r.image.Width(); ++x) {
            Color c = r.image.At(x, y).ToColor();
            r.image.Set(x, y,
                        Rgba8::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}));
        }
    Draw(icon, r.image, cx, cy);
}

// The card goes down first and the layers follow in the order BallLayers sorted them; each one
// blends over what is already there.
Bitmap DrawIcon(const std::vector<Layer>& layers, int side) {
    Bitmap icon(side, side);
    VectorShape card;
    card.kind = ShapeKind::RoundedBox;
    card.cornerRadius = 0.22f;
    // The margin is 1/32 of the side but at least one pixel: a 256 px icon gets a 240 px card, and
    // a 16 px icon a 14 px one.
    DrawTinted(icon, card, kSky, side - 2 * std::max(1, side / 32), side / 2.0f, side / 2.0f);
    // At a side of 256 this is about 87 pixels, so a layer of size 1 is rasterized 87 px wide. The
    // max below keeps tiny layers at one pixel or more, and y is subtracted because bitmap rows
    // run downwards.
    const float unit = side * kBallShare;  // pixels per ball unit
    for (const Layer& layer : layers)
        DrawTinted(icon, layer.shape, layer.tint,
                   std::max(1, static_cast<int>(std::lround(layer.size * unit))),
                   side / 2.0f + layer.offset.x * unit, side / 2.0f - layer.offset.y * unit);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_icon BALL_TEMPLATE SPRITES_DIR OUT_DIR SIZE...\n");
        return 2;
    }
    const Json ball = ReadJson(argv[1]);
    // A template that could not be parsed leaves the list empty and ends in the same message as
    // one without usable sprites.
    const std::vector<Layer> layers =
        ball.is_object() ? BallLayers(ball, argv[2]) : std::vector<Layer>{};
    if (layers.empty()) {
        std::fprintf(stderr, "make_icon: no ball sprites found in %s\n", argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        // Text that is not a number becomes 0 here and is refused by the minimum of 16 below,
        // before anything is drawn. The first failure stops the run, but icons already written
        // stay.
        const int side = std::atoi(argv[i]);
        const fs::path dir =
            fs::path(argv[3]) / (std::to_string(side) + "x" + std::to_string(side));
        fs::create_directories(dir);
        if (side < 16 ||
            !ImageFile::SavePNG(DrawIcon(layers, side), (dir / "upshot.png").string())) {
            std::fprintf(stderr, "make_icon: cannot write the %s px icon in %s\n", argv[i],
                         dir.c_str());
            return 1;
        }
    }
    return 0;
}
