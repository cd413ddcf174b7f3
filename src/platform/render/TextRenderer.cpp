/*
 * Turns styled text into up to two textures of equal size. The text is parsed into runs and laid
 * out on lines, then each segment's glyphs are composited into one of two bitmaps, depending on
 * whether its run has a colour of its own. Bitmaps that received glyphs become textures.
 */
#include "platform/render/TextRenderer.h"

#include <SDL_ttf.h>

#include "platform/render/ImageFile.h"
#include "platform/render/TextLayout.h"

namespace upshot {
namespace {
// Lays white glyphs (`glyphs`, alpha is coverage) over `target` at (x, y), in `color`.
void Composite(Bitmap& target, const Bitmap& glyphs, int x, int y, Color color) {
    for (int row = 0; row < glyphs.Height(); ++row) {
        for (int col = 0; col < glyphs.Width(); ++col) {
            const float a = glyphs.At(col, row).a / 255.0f * color.a;
            // Skipping empty pixels also keeps outA above zero for the division in mix.
            if (a <= 0) continue;
            const Color under = target.At(x + col, y + row).ToColor();
            const float outA = a + under.a * (1 - a);
            const auto mix = [&](float top, float bottom) {
                // Colours are stored unmultiplied, hence the division: 0.5 alpha over 0.5 gives
                // outA 0.75, and the top colour weighs 0.5 / 0.75, two thirds.
                return (top * a + bottom * under.a * (1 - a)) / outA;
            };
            target.Set(x + col, y + row,
                       Rgba8::From({mix(color.r, under.r), mix(color.g, under.g),
                                    mix(color.b, under.b), outA}));
        }
    }
}

int LineOffset(HorizontalAlign align, int blockWidth, int lineWidth) {
    switch (align) {
        case HorizontalAlign::Left: return 0;
        // Integer division keeps glyphs on whole pixels: a 40 pixel line in a 101 pixel block
        // starts at 30.
        case HorizontalAlign::Center: return (blockWidth - lineWidth) / 2;
        case HorizontalAlign::Right: return blockWidth - lineWidth;
    }
    return 0;
}
}  // namespace

TextRenderer::TextRenderer(Graphics& graphics, FontLibrary& fonts)
    : graphics_(graphics), fonts_(fonts) {}

RenderedText TextRenderer::Render(std::string_view text, const TextStyle& style) {
    ++renderCount_;
    if (!fonts_.Available() || text.empty()) return {};
    const std::vector<TextRun> runs =
        RichTextParser::Parse(text, style.size, style.bold, style.rich);
    const TextLayout layout = TextLayout::Arrange(runs, fonts_, style.wrapWidth, style.lineSpacing);
    // Text of line breaks alone has height but no width, and ends here.
    if (layout.width <= 0 || layout.height <= 0) return {};

    Bitmap plain(layout.width, layout.height), colored(layout.width, layout.height);
    bool anyPlain = false, anyColored = false;
    for (const TextLine& line : layout.lines) {
        const int lineX = LineOffset(style.align, layout.width, line.width);
        for (const TextSegment& segment : line.segments) {
            const TextRun& run = runs[segment.run];
            TTF_Font* font = fonts_.Get(run.size, run.bold);
            SDL_Surface* surface =
                font ? TTF_RenderUTF8_Blended(font, segment.text.c_str(), {255, 255, 255, 255})
                     : nullptr;
            // A segment that has no font or fails to render is skipped; the rest still appears.
            if (!surface) continue;
            const Bitmap glyphs = ImageFile::FromSurface(surface);
            SDL_FreeSurface(surface);
            // Puts fonts of different sizes on one baseline: with a line ascent of 30, a font of
            // ascent 20 starts 10 pixels below the line's top.
            const int y = line.top + line.ascent - TTF_FontAscent(font);
            Composite(run.color ? colored : plain, glyphs, lineX + segment.x, y,
                      run.color.value_or(Color::White()));
            (run.color ? anyColored : anyPlain) = true;
        }
    }
    RenderedText out;
    out.size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    if (anyPlain) out.plain = graphics_.CreateTexture(plain);
    if (anyColored) out.colored = graphics_.CreateTexture(colored);
    return out;
}

}  // namespace upshot
