// make_logo draws the game's title, "UPSHOT", the way the game draws its pieces: each letter a
// neon tube (a white-hot core in a coloured tube, in a soft glow of its colour), the colours
// running from the ball's cyan to the boss's pink.
//
//   make_logo OUT.png   writes the logo as a PNG with its own transparency
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/ImageFile.h"

using namespace upshot;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPixelsPerUnit = 150;  // a letter is 1.4 units tall
constexpr float kCapHeight = 1.4f;
constexpr float kGap = 0.36f;    // units between letters
constexpr float kMargin = 0.6f;  // units of room around the letters for the glow
constexpr float kTube = 0.085f;  // units: the tube's half width
constexpr float kGlow = 0.16f;   // units: how far the glow falls off to a third

const Color kFirst{0.40f, 0.88f, 1.00f, 1};  // the ball's halo
const Color kLast{1.00f, 0.42f, 0.78f, 1};   // the boss's pink

struct Stroke {
    std::vector<Vector2> points;  // a polyline in the letter's units, y up
};

struct Letter {
    float width;
    std::vector<Stroke> strokes;
};

/// Points along an arc of `radius` round `centre`, from `from` to `to` (radians, either way).
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to) {
    std::vector<Vector2> points;
    const int steps = std::max(4, static_cast<int>(std::fabs(to - from) / kPi * 24));
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / steps;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

std::vector<Vector2> Join(std::vector<Vector2> a, const std::vector<Vector2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Letter> Letters() {
    const float h = kCapHeight;
    Letter u{0.9f, {{Join(Join({{0, h}}, Arc({0.45f, 0.45f}, 0.45f, kPi, 2 * kPi)), {{0.9f, h}})}}};
    Letter p{0.85f,
             {{Join(Join({{0, 0}, {0, h}, {0.45f, h}},
                         Arc({0.45f, h - 0.35f}, 0.35f, kPi / 2, -kPi / 2)),
                    {{0, h - 0.7f}})}}};
    Letter s{0.8f,
             {{Join(Arc({0.4f, h - 0.35f}, 0.35f, 0.35f, 1.5f * kPi),
                    Arc({0.4f, 0.35f}, 0.35f, kPi / 2, -0.85f * kPi))}}};
    Letter hh{0.9f, {{{{0, 0}, {0, h}}}, {{{0.9f, 0}, {0.9f, h}}}, {{{0, h / 2}, {0.9f, h / 2}}}}};
    Letter o{1.0f, {{Arc({0.5f, h / 2}, 0.5f, 0, 2 * kPi)}}};
    // The O is drawn round: stretch its arc into an upright ellipse.
    for (Vector2& q : o.strokes[0].points) q.y = h / 2 + (q.y - h / 2) * (h / 2 - 0.02f) / 0.5f;
    Letter t{1.0f, {{{{0, h}, {1.0f, h}}}, {{{0.5f, h}, {0.5f, 0}}}}};
    return {u, p, s, hh, o, t};
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy);
}

/// The letters' tubes and glow, each pixel lit by the letter nearest it; `lefts` in units.
void Draw(Bitmap& image, const std::vector<Letter>& letters, const std::vector<float>& lefts,
          const std::vector<Color>& colours) {
    const float edge = 1.0f / kPixelsPerUnit;  // a pixel's soft edge
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Vector2 at{(x + 0.5f) / kPixelsPerUnit - kMargin,
                             (image.Height() - y - 0.5f) / kPixelsPerUnit - kMargin};
            float d = 1e9f;
            Color colour = colours[0];
            for (size_t i = 0; i < letters.size(); ++i) {
                const Vector2 p{at.x - lefts[i], at.y};
                if (p.x < -kMargin * 2 || p.x > letters[i].width + kMargin * 2) continue;
                for (const Stroke& stroke : letters[i].strokes)
                    for (size_t k = 1; k < stroke.points.size(); ++k) {
                        const float dk =
                            DistanceToSegment(p, stroke.points[k - 1], stroke.points[k]);
                        if (dk < d) {
                            d = dk;
                            colour = colours[i];
                        }
                    }
            }
            const float tube = std::clamp((kTube - d) / edge + 0.5f, 0.0f, 1.0f);
            const float core = std::clamp((kTube * 0.42f - d) / edge + 0.5f, 0.0f, 1.0f);
            // The glow reaches nothing at the margin's width, so the picture has no visible edge.
            auto glowAt = [](float distance) {
                return 0.6f * std::exp(-std::max(0.0f, distance - kTube) / kGlow);
            };
            const float glow =
                std::max(0.0f, glowAt(d) - glowAt(kMargin)) / (1 - glowAt(kMargin) / 0.6f);
            const float alpha = std::max(tube, glow);
            if (alpha <= 0.002f) continue;
            const Color lit = Color::Lerp(colour, Color::White(), core * 0.9f);
            // Straight (not premultiplied) colour: the tube's over the glow's, by the tube's cover.
            auto mix = [&](float glowChannel, float tubeChannel) {
                return (glowChannel * glow * (1 - tube) + tubeChannel * tube) /
                       (glow * (1 - tube) + tube);
            };
            image.Set(x, y,
                      Rgba8::From({mix(colour.r, lit.r), mix(colour.g, lit.g), mix(colour.b, lit.b),
                                   alpha}));
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_logo OUT.png\n");
        return 2;
    }
    const std::vector<Letter> letters = Letters();
    float width = 0;
    for (const Letter& l : letters) width += l.width;
    width += kGap * static_cast<float>(letters.size() - 1);
    Bitmap image(static_cast<int>(std::ceil((width + 2 * kMargin) * kPixelsPerUnit)),
                 static_cast<int>(std::ceil((kCapHeight + 2 * kMargin) * kPixelsPerUnit)));
    std::vector<float> lefts;
    std::vector<Color> colours;
    float left = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        lefts.push_back(left);
        colours.push_back(Color::Lerp(
            kFirst, kLast, static_cast<float>(i) / static_cast<float>(letters.size() - 1)));
        left += letters[i].width + kGap;
    }
    Draw(image, letters, lefts, colours);
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    if (!ImageFile::SavePNG(image, out.string())) {
        std::fprintf(stderr, "make_logo: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
