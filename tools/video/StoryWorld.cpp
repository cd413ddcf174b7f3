/*
 * Lays out one fixed world of stars and blocks, then paints it for a given StoryMoment onto a
 * Canvas. The constructor fills stars_ and blocks_ from a seeded generator and nothing here
 * changes them afterwards, so a picture follows from the arguments of Draw alone. Draw builds a
 * View that turns world heights into screen rows and hands it to the layer painters. They run from
 * back to front, because later layers cover or brighten earlier ones, and the fade comes last so
 * that it dims the finished picture.
 */
#include "StoryWorld.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace upshot {
namespace {
constexpr float kSkyTop = 3400;  // world height where the sky is at its deepest

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Clamp01(t)); }
Color Times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// The sky of the night the star fell, and the sky once it is back.
const Color kNightZenith{0.012f, 0.020f, 0.090f};
const Color kNightHorizon{0.070f, 0.100f, 0.300f};
const Color kLitZenith{0.180f, 0.300f, 0.700f};
const Color kLitHorizon{0.950f, 0.620f, 0.620f};
const Color kShaftTop{0.050f, 0.070f, 0.220f};
const Color kShaftBottom{0.028f, 0.038f, 0.120f};
const Color kWall{0.090f, 0.110f, 0.270f};
const Color kWallEdge{0.240f, 0.300f, 0.620f};
const Color kStone{0.260f, 0.300f, 0.580f};
// The ball as the game draws it: a white core in a cyan halo (content/Res/Player.json).
const Color kBallBody{1.000f, 1.000f, 1.000f};
const Color kBallLight{0.450f, 0.850f, 1.000f};
const Color kEye{0.070f, 0.090f, 0.240f};
const Color kStarBright{1.000f, 0.880f, 0.420f};
const Color kStarDim{0.420f, 0.400f, 0.380f};
const Color kStarLight{1.000f, 0.780f, 0.420f};

// Bright, clearly different colours: each kind of block reads at a glance.
const Color kBlockColors[] = {
    {0.20f, 0.85f, 1.00f}, {1.00f, 0.35f, 0.65f}, {1.00f, 0.62f, 0.20f},
    {0.40f, 1.00f, 0.50f}, {0.70f, 0.50f, 1.00f},
};

// Blocks keep clear of the middle column, the way up that the ball takes.
constexpr float kPathLeft = 205;
constexpr float kPathRight = 335;
}  // namespace

// The constant seed gives each StoryWorld the same layout. Stars and blocks draw from one
// sequence, so an added, removed or reordered draw changes everything placed after it. The
// standard fixes the numbers of mt19937 but not how the distribution maps them, so another
// standard library may produce a different layout.
StoryWorld::StoryWorld() {
    std::mt19937 random(20240611u);
    auto uniform = [&random](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    for (int i = 0; i < 190; ++i) {
        // A braced list is evaluated from left to right, which keeps the order of these draws
        // defined; function arguments in parentheses would not.
        stars_.push_back({{uniform(0, kWidth), uniform(kRimY + 30, kSkyTop + 300)},
                          uniform(0.7f, 2.1f),
                          uniform(0, 2 * kPi),
                          uniform(1.5f, 4.0f),
                          uniform(-0.4f, 1.0f)});
    }
    // Counts the blocks placed, and so picks both colour and side. A row with one block flips the
    // parity and the next row starts on the other side; a row with two leaves it, so the next row
    // starts on the same side.
    int colorIndex = 0;
    for (float y = 190; y < kLedgeTop - 150; y += uniform(150, 200)) {
        const bool left = (colorIndex % 2) == 0;
        const bool both = uniform(0, 1) < 0.3f;
        for (int side = 0; side < (both ? 2 : 1); ++side) {
            const bool onLeft = side == 0 ? left : !left;
            const Color color = kBlockColors[colorIndex++ % std::size(kBlockColors)];
            const bool round = uniform(0, 1) < 0.28f;
            // Round blocks are as wide as they are high, because DrawBlocks takes their radius
            // from the width alone.
            const float height = round ? 50.0f : 32.0f;
            const float width = round ? 50.0f : uniform(90, 150);
            // Both ranges are valid only for widths up to 163: the widest bar, 150, may start
            // between 42 and 55 on the left or between 335 and 348 on the right.
            const float x0 = onLeft ? uniform(kWallWidth + 8, kPathLeft - width)
                                    : uniform(kPathRight, kWidth - kWallWidth - 8 - width);
            // Rows are at least 150 apart, so even with this shift and a 50 px bumper about 60 px
            // stay free between them.
            const float y0 = y + uniform(-20, 20);
            blocks_.push_back({x0, y0, x0 + width, y0 + height, color, round});
        }
    }
}

void StoryWorld::Draw(const StoryMoment& moment, double seconds, Canvas& canvas) const {
    const View view{moment.cameraY, canvas.Height() * 0.5f};
    DrawSky(moment, view, seconds, canvas);
    DrawShaft(moment, view, canvas);
    DrawBlocks(view, canvas);
    DrawLedge(view, canvas);
    DrawStar(moment, view, canvas);
    DrawBall(moment, view, canvas);
    DrawEffects(moment, view, canvas);
    // Scaling after all layers makes the glows fade together with the shapes.
    if (moment.brightness < 1) canvas.Scale(Clamp01(moment.brightness));
}

void StoryWorld::DrawSky(const StoryMoment& m, const View& view, double seconds,
                         Canvas& canvas) const {
    const Color zenith = Mix(kNightZenith, kLitZenith, m.skyLight);
    const Color horizon = Mix(kNightHorizon, kLitHorizon, m.skyLight);
    // DrawShaft starts at this same rounded row, so sky and shaft meet without a gap or an overlap
    // and together fill the picture.
    const int rimRow = static_cast<int>(std::ceil(view.Y(kRimY)));
    canvas.FillRows(0, canvas.Width(), 0, rimRow, [&](int row) {
        // Inverse of View::Y, taken at the middle of the row. With the camera at 2650 and a 960 px
        // high canvas, row 0 is height 3129.5, about 0.73 of the way to kSkyTop; the power lifts
        // that to about 0.80.
        const float worldY = view.cameraY + view.halfHeight - (row + 0.5f);
        return Mix(horizon, zenith, std::pow(Clamp01((worldY - kRimY) / (kSkyTop - kRimY)), 0.7f));
    });
    for (const BackgroundStar& s : stars_) {
        const Vector2 p = view.At(s.position);
        if (p.y < -10 || p.y > rimRow) continue;
        // Stars with a negative value stay hidden at night and come out one after another: one at
        // -0.4 appears once skyLight passes about 0.29.
        const float visible = Clamp01(Lerp(s.nightVisibility, 1.0f, m.skyLight));
        const float twinkle =
            0.6f + 0.4f * std::sin(static_cast<float>(seconds) * s.speed + s.phase);
        const float light = visible * twinkle;
        if (light <= 0.02f) continue;
        canvas.AddGlow(p, s.radius * 5, {0.75f, 0.82f, 1.0f}, 0.30f * light);
        canvas.FillCircle(p, s.radius, WithAlpha({1, 1, 1}, light));
    }
}

void StoryWorld::DrawShaft(const StoryMoment& m, const View& view, Canvas& canvas) const {
    const float rimRow = view.Y(kRimY);
    const float floorRow = view.Y(kFloorTop);
    const float light = 1 + 0.6f * m.skyLight;
    canvas.FillRows(0, canvas.Width(), static_cast<int>(std::ceil(rimRow)), canvas.Height(),
                    [&](int row) {
                        const float worldY = view.cameraY + view.halfHeight - (row + 0.5f);
                        return Times(Mix(kShaftBottom, kShaftTop, worldY / kRimY), light);
                    });
    // Light from the open sky spills down the top of the shaft.
    canvas.AddGlow({kWidth * 0.5f, rimRow}, 420, {0.25f, 0.35f, 0.80f}, 0.22f * light);
    // Walls with their stone courses, capped at the rim.
    for (const float x0 : {0.0f, kWidth - kWallWidth}) {
        canvas.FillRoundedRect(x0, rimRow, x0 + kWallWidth, std::max(rimRow, floorRow) + 400, 0,
                               kWall);
        // The bright edge faces the shaft: x 31 to 34 on the left wall, 506 to 509 on the right.
        const float edgeX = x0 == 0 ? kWallWidth - 3 : x0;
        canvas.FillRoundedRect(edgeX, rimRow, edgeX + 3, floorRow + 400, 0, kWallEdge);
        // Courses are spaced in world heights from the rim down, so they scroll with the camera.
        for (float y = kRimY - 64; y > kFloorTop - 400; y -= 64) {
            const float row = view.Y(y);
            if (row < -4 || row > canvas.Height() + 4) continue;
            canvas.FillRoundedRect(x0, row, x0 + kWallWidth, row + 2, 0, Times(kWall, 0.6f));
        }
        canvas.FillRoundedRect(x0 - 6, rimRow - 10, x0 + kWallWidth + 6, rimRow + 8, 5, kStone);
    }
    // The floor the ball starts on.
    canvas.FillRoundedRect(0, floorRow, kWidth, floorRow + 600, 0, {0.070f, 0.080f, 0.200f});
    canvas.FillRoundedRect(kWallWidth, floorRow, kWidth - kWallWidth, floorRow + 4, 2, kWallEdge);
}

// The game's neon pieces: a light rim round the block's colour, a dark core along it, white pips
// on the core for the hits it still takes, all in a glow of its colour.
void StoryWorld::DrawBlocks(const View& view, Canvas& canvas) const {
    const Color kPip{1, 1, 1};
    const Color kPipRim{0.05f, 0.06f, 0.15f};
    for (const Block& b : blocks_) {
        // World y grows upwards and rows grow downwards, so the upper edge y1 gives the top row.
        const float top = view.Y(b.y1), bottom = view.Y(b.y0);
        if (bottom < -60 || top > canvas.Height() + 60) continue;
        const Vector2 center{(b.x0 + b.x1) * 0.5f, (top + bottom) * 0.5f};
        const Color rim = Mix(b.color, {1, 1, 1}, 0.6f);
        const Color core = Times(b.color, 0.42f);
        canvas.AddGlow(center, (b.x1 - b.x0) * 0.9f, b.color, 0.22f);
        if (b.round) {
            const float r = (b.x1 - b.x0) * 0.5f;
            canvas.FillCircle(center, r, rim);
            canvas.FillCircle(center, r - 3, b.color);
            canvas.FillCircle(center, r * 0.55f, core);
            canvas.FillCircle(center, r * 0.2f, kPipRim);
            canvas.FillCircle(center, r * 0.14f, kPip);
        } else {
            const float height = bottom - top, radius = height * 0.45f;
            canvas.FillRoundedRect(b.x0, top, b.x1, bottom, radius, rim);
            // Taking 3 px off the corner radius as well as off each side keeps the rim evenly
            // thick round the corners.
            canvas.FillRoundedRect(b.x0 + 3, top + 3, b.x1 - 3, bottom - 3, radius - 3, b.color);
            const float inset = (b.x1 - b.x0) * 0.08f, half = height * 0.22f;
            canvas.FillRoundedRect(b.x0 + inset, center.y - half, b.x1 - inset, center.y + half,
                                   half, core);
            for (const float share : {-0.25f, 0.0f, 0.25f}) {
                // Pips are spread over the core's length, not the bar's: a 100 px bar has an 84 px
                // core and pips at -21, 0 and 21 from its centre.
                const Vector2 pip{center.x + share * (b.x1 - b.x0 - 2 * inset), center.y};
                canvas.FillCircle(pip, height * 0.15f, kPipRim);
                canvas.FillCircle(pip, height * 0.1f, kPip);
            }
        }
    }
}

void StoryWorld::DrawLedge(const View& view, Canvas& canvas) const {
    const float top = view.Y(kLedgeTop);
    const float right = kWidth - kWallWidth + 4;  // tucked into the wall
    canvas.FillRoundedRect(kLedgeLeft, top, right, top + 20, 8, kStone);
    canvas.FillRoundedRect(kLedgeLeft + 6, top + 2, right - 10, top + 6, 2,
                           WithAlpha({0.7f, 0.78f, 1.0f}, 0.6f));
}

void StoryWorld::DrawStar(const StoryMoment& m, const View& view, Canvas& canvas) const {
    const Vector2 p = view.At(m.star);
    const float r = kStarRadius * m.starSize;
    // The margin equals the radius of the wide glow, so the star is skipped only when its light is
    // out of the picture too.
    if (p.y < -8 * r || p.y > canvas.Height() + 8 * r) return;
    canvas.AddGlow(p, r * 8, kStarLight, 0.30f * m.starGlow);
    canvas.AddGlow(p, r * 2.6f, kStarLight, 0.55f * m.starGlow);
    // The body colour stops at kStarBright once the glow reaches 1, while the two halos above keep
    // growing, which is how a blazing star differs from a bright one.
    canvas.FillStar(p, r, r * 0.46f, m.starSpin, Mix(kStarDim, kStarBright, m.starGlow));
    canvas.FillStar(p, r * 0.5f, r * 0.24f, m.starSpin,
                    WithAlpha({1, 1, 0.9f}, 0.7f * Clamp01(m.starGlow)));
}

void StoryWorld::DrawBall(const StoryMoment& m, const View& view, Canvas& canvas) const {
    const Vector2 p = view.At(m.ball);
    const float rx = kBallRadius * m.ballSquash.x, ry = kBallRadius * m.ballSquash.y;
    if (p.y < -4 * ry || p.y > canvas.Height() + 4 * ry) return;
    canvas.AddGlow(p, kBallRadius * 4, kBallLight, 0.40f);
    canvas.FillEllipse(p, rx, ry, kBallBody);
    canvas.FillEllipse(p + Vector2{0, ry * 0.35f}, rx * 0.8f, ry * 0.55f,
                       WithAlpha({0.60f, 0.88f, 1.00f}, 0.30f));
    canvas.FillEllipse(p + Vector2{-rx * 0.45f, -ry * 0.5f}, rx * 0.18f, ry * 0.13f,
                       WithAlpha({0.75f, 0.95f, 1.0f}, 0.9f));
    // Eyes: y is up in the world, down on the screen.
    const Vector2 look{m.ballLook.x * rx * 0.22f, -m.ballLook.y * ry * 0.25f};
    for (const float side : {-1.0f, 1.0f}) {
        // Offsets scale with the squashed radii, so the eyes stay in place on a flattened ball.
        // Looking straight up, an unsquashed ball has its eyes about 7.3 px above the centre.
        const Vector2 eye = p + Vector2{side * rx * 0.34f, -ry * 0.08f} + look;
        canvas.FillEllipse(eye, rx * 0.16f, ry * 0.23f, kEye);
        canvas.FillCircle(eye + Vector2{-rx * 0.05f, -ry * 0.08f}, kBallRadius * 0.06f, {1, 1, 1});
    }
}

void StoryWorld::DrawEffects(const StoryMoment& m, const View& view, Canvas& canvas) const {
    for (const Vector2& dot : m.aimDots) {
        const Vector2 p = view.At(dot);
        canvas.AddGlow(p, 14, {0.8f, 0.9f, 1.0f}, 0.25f);
        canvas.FillCircle(p, 4, WithAlpha({1, 1, 1}, 0.9f));
    }
    // Sparkles only add light, so trails and flashes brighten the star and ball already painted
    // instead of hiding them.
    for (const Sparkle& s : m.sparkles)
        canvas.AddGlow(view.At(s.position), s.radius, s.color, s.intensity);
}

}  // namespace upshot
