/*
 * Lays out, renders and draws text, then judges the result by line geometry, by texture sizes and
 * by pixels read back from an offscreen screen. Marked-up text is parsed and arranged into lines
 * of segments, TextRenderer turns it into one texture for untagged and one for colour-tagged text,
 * and TextBlock keeps that result and draws it in a box. The fixture's tests share one font
 * library, while each gets its own graphics and renderer, so render counts start from nothing. The
 * two tests outside the fixture build their own libraries because they need a font that is missing
 * or has no Chinese.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "PixelCheck.h"
#include "platform/base/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SystemFontFinder.h"
#include "platform/render/TextBlock.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRenderer.h"

namespace upshot {
namespace {
// The system's CJK font, opened once for the whole suite, and a screen to draw on.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontLibrary(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    void SetUp() override {
        // A failed ASSERT here keeps the test body from running, so the bodies use fonts and
        // graphics unchecked. TearDown still runs then, and resetting an empty pointer does
        // nothing.
        ASSERT_TRUE(fonts->Available()) << "the CJK font (fonts-wqy-microhei) is not installed";
        graphics = Graphics::CreateOffscreen(320, 240);
        ASSERT_NE(graphics, nullptr);
        renderer = std::make_unique<TextRenderer>(*graphics, *fonts);
    }
    void TearDown() override {
        // The renderer was built on *graphics, so it goes first.
        renderer.reset();
        graphics.reset();
    }

    // The size applies to text outside a size tag. A wrap of 0 turns wrapping off, leaving only
    // explicit line breaks.
    TextLayout Layout(const std::string& text, float wrap, int size = 20) {
        return TextLayout::Arrange(RichTextParser::Parse(text, size, false), *fonts, wrap);
    }
    // Tags split a line into several segments; joining them gives the line as it reads.
    static std::string LineText(const TextLine& line) {
        std::string text;
        for (const TextSegment& s : line.segments) text += s.text;
        return text;
    }
    // Lit pixels (any channel above 128) of the screen inside [x0, x1) × [y0, y1), bottom-left
    // origin.
    int LitPixels(int x0, int y0, int x1, int y1) {
        const Bitmap screen = graphics->ReadPixels();
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 p = ScreenPixel(screen, x, y);
                // Alpha is left out, since the cleared background is opaque too. The faint edge
                // pixels of a glyph stay below the limit and are not counted.
                if (p.r > 128 || p.g > 128 || p.b > 128) ++lit;
            }
        return lit;
    }

    static FontLibrary* fonts;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<TextRenderer> renderer;
};
FontLibrary* TextTest::fonts = nullptr;

TEST_F(TextTest, TheSystemFontHasChineseGlyphs) {
    EXPECT_TRUE(fonts->HasCjkGlyphs());
    EXPECT_NE(fonts->Path().find("wqy-microhei"), std::string::npos) << fonts->Path();
    TTF_Font* font = fonts->Get(24);
    ASSERT_NE(font, nullptr);
    // The string is UTF-32, so each element is one whole code point, as TTF_GlyphIsProvided32
    // expects.
    for (char32_t c : std::u32string(U"最高分帧率开关目标数"))
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c));
    EXPECT_EQ(fonts->Get(24), font) << "each size is opened once";
    EXPECT_NE(fonts->Get(24, true), font) << "bold is a face of its own";
}

TEST_F(TextTest, ChineseCaptionRendersAndGrowsWithTheText) {
    const RenderedText score = renderer->Render("最高分: 123", {.size = 28});
    ASSERT_NE(score.plain, nullptr);
    EXPECT_EQ(score.colored, nullptr);
    // Three full-width characters alone take about 3 × 28 = 84 pixels; the colon, space and digits
    // must carry the width past 112.
    EXPECT_GT(score.size.x, 28 * 4);
    EXPECT_GE(score.size.y, 28);
    const RenderedText longer = renderer->Render("最高分: 123456", {.size = 28});
    EXPECT_GT(longer.size.x, score.size.x);
    EXPECT_GT(renderer->Render("最高分: 123", {.size = 40}).size.x, score.size.x);
    // Empty text gives no texture at all, so a user of RenderedText has to expect a null plain.
    EXPECT_EQ(renderer->Render("", {}).plain, nullptr);
}

TEST_F(TextTest, DifferentCharactersDrawDifferentGlyphs) {
    // Missing glyphs all come out as the same box; real ones differ.
    const auto draw = [&](const char* text) {
        // Both characters are drawn on a cleared screen, in the same box and style, so a differing
        // pixel can only come from the glyph.
        graphics->Clear(Color::Black());
        TextBlock block;
        block.Draw(*renderer, text, {.size = 40}, {0, 0, 100, 100}, Color::White());
        return graphics->ReadPixels();
    };
    const Bitmap most = draw("最"), high = draw("高");
    int differing = 0;
    // The box is measured from the bottom left, but bitmap rows count from the top: on the
    // 240-pixel screen, y = 0 is row 239.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) differing += most.At(x, 239 - y) != high.At(x, 239 - y);
    EXPECT_GT(differing, 100);
}

TEST_F(TextTest, WrapsChineseBetweenCharactersButNotBeforeClosingPunctuation) {
    const TextLayout layout =
        Layout("第一关完成了，请点击屏幕继续。下一关会更难，小心障碍物！", 130);
    ASSERT_GT(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 130);
        const std::string text = LineText(line);
        // Searching backwards from position 0 can match only at the start of the line, so a result
        // of 0 means the line begins with this mark. Punctuation further along is allowed.
        for (const char* closing : {"，", "。", "！"})
            EXPECT_NE(text.rfind(closing, 0), 0u) << text;
    }
    // Tops grow downwards from the first line, and the block ends exactly where its last line
    // does, with no gap added below.
    EXPECT_GT(layout.lines[1].top, layout.lines[0].top);
    EXPECT_EQ(layout.height, layout.lines.back().top + layout.lines.back().height);
}

// The game's own captions, set at every width from a few characters to one line: no line starts
// with closing punctuation, none is wider than the width, and no paragraph ends in a stub of one
// character when the text could be balanced over the same lines.
TEST_F(TextTest, CaptionsBreakByTheChineseRulesAndEndBalanced) {
    const char* captions[] = {
        "按住屏幕，向后拖动瞄准，松手发射小球",
        "按住屏幕任意位置，向后拖动瞄准，松手发射！",
        "有人在下面吗？我是从夜空坠落的星星，被困在这高处，光芒越来越暗了……",
        "就快到了！抓紧我，我们一起回到天空去！",
        "有的障碍要撞好几下才会碎，\n还有的碎掉时会放出新的障碍。\n看准了再出手，别让能量见底！",
        "道具给你护盾、双倍伤害和火箭冲刺，\n传送门能把你送到另一边。\n最后一关：星星就在顶端等你"
        "！",
    };
    const int em = 20;
    for (const char* caption : captions) {
        // With 20-pixel characters this tries widths from 80 to 600 pixels.
        for (int chars = 4; chars <= 30; ++chars) {
            const float wrap = static_cast<float>(chars * em);
            const TextLayout layout = Layout(caption, wrap, em);
            for (size_t i = 0; i < layout.lines.size(); ++i) {
                const std::string text = LineText(layout.lines[i]);
                SCOPED_TRACE(testing::Message() << caption << " at " << chars
                                                << " characters, line " << i << ": " << text);
                EXPECT_LE(layout.lines[i].width, wrap);
                for (const char* closing : {"，", "。", "！", "？", "、", "）", "…", "："})
                    EXPECT_NE(text.rfind(closing, 0), 0u);
                // A line is `wrapped` when it continues the paragraph of the line before. A
                // paragraph therefore ends at the last line, or where the next line was started by
                // an explicit break.
                const bool endsParagraph =
                    i + 1 == layout.lines.size() || !layout.lines[i + 1].wrapped;
                // A paragraph that fits on one line may be as short as it likes; only the last of
                // several lines can be a stub.
                if (layout.lines[i].wrapped && endsParagraph) {
                    // The limit is 20 × 3 / 2 = 30 pixels, between one character at 20 and two at
                    // 40.
                    EXPECT_GT(layout.lines[i].width, em * 3 / 2) << "a stub";
                }
            }
        }
    }
}

// Latin text breaks only at spaces, even where a word is wider than the line or a balanced
// caption would come out narrower; Chinese breaks between its characters.
TEST_F(TextTest, WrapsLatinTextAtSpacesAndNeverInsideAWord) {
    const TextLayout words = Layout("tap and hold to aim the ball", 90);
    ASSERT_GT(words.lines.size(), 1u);
    for (const TextLine& line : words.lines) {
        const std::string text = LineText(line);
        EXPECT_LE(line.width, 90) << text;
        // The space at a break belongs to neither line; left in, it would count towards the width
        // and shift aligned text.
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
    }
    const TextLayout long_word = Layout("supercalifragilistic", 50);
    EXPECT_EQ(long_word.lines.size(), 1u) << "a Latin word is never broken";
    // Two 20-pixel characters fit in 50 pixels, so these twelve need about six lines.
    const TextLayout long_chinese = Layout("按住屏幕任意位置向后拖动", 50);
    EXPECT_GT(long_chinese.lines.size(), 2u);
    for (const TextLine& line : long_chinese.lines) EXPECT_LE(line.width, 50);
    // Greedy "High-contrast / HUD" ends in a stub; balanced, it still breaks at the space.
    const TextLayout balanced =
        Layout("High-contrast HUD", static_cast<float>(Layout("High-contrast", 0).width + 10));
    // The width is that of the first word plus 10 pixels, too little for a space and "HUD", so two
    // lines are needed and the space is the only place to break. The hyphen must not serve as one.
    EXPECT_EQ(balanced.lines.size(), 2u);
    for (const TextLine& line : balanced.lines) {
        const std::string text = LineText(line);
        EXPECT_TRUE(text == "High-contrast" || text == "HUD" || text == "High-contrast HUD")
            << text;
    }
    EXPECT_EQ(Layout("a\n\nb", 0).lines.size(), 3u) << "explicit breaks, empty line kept";
    EXPECT_EQ(Layout("no wrapping at all here", 0).lines.size(), 1u);
}

TEST_F(TextTest, LargerSizeTagMakesATallerLine) {
    const TextLayout plain = Layout("分数", 0);
    const TextLayout mixed = Layout("分<size=40>数</size>", 0);
    EXPECT_GT(mixed.height, plain.height);
    // The size tag starts a segment of its own, whose x is its offset in the line, so it has to
    // lie past the first character.
    EXPECT_EQ(mixed.lines[0].segments.size(), 2u);
    EXPECT_GT(mixed.lines[0].segments[1].x, 0);
}

TEST_F(TextTest, ColourTagsKeepTheirColourAndTheLabelTintsTheRest) {
    // The two parts are separate textures because the label's tint is meant for the plain one
    // alone; tinted green, the red digits would turn black.
    const RenderedText both = renderer->Render("目标 <color=#FF0000>100</color>", {.size = 30});
    ASSERT_NE(both.plain, nullptr);
    ASSERT_NE(both.colored, nullptr);
    graphics->Clear(Color::Black());
    both.Draw(*graphics, {160, 120}, {0, 1, 0, 1});
    const Bitmap screen = graphics->ReadPixels();
    int red = 0, green = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x) {
            const Rgba8 p = screen.At(x, y);
            // Each comparison adds 0 or 1. The gap between 200 and 60 leaves out blended edge
            // pixels, which belong clearly to neither colour.
            red += p.r > 200 && p.g < 60;
            green += p.g > 200 && p.r < 60;
        }
    EXPECT_GT(red, 20) << "the tagged digits stay red";
    EXPECT_GT(green, 20) << "the rest takes the label's green";
    // With everything inside a colour tag, nothing is left for the plain texture, so either of the
    // two may be missing by itself.
    EXPECT_EQ(renderer->Render("<color=#FF0000>全</color>", {}).plain, nullptr);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsBox) {
    // The box spans x 100 to 300 and y 50 to 150, with y upwards. At the top left, a 40 × 20 block
    // has its centre at 100 + 20 = 120 and 150 - 10 = 140.
    const Rect box{100, 50, 200, 100};
    const Vector2 size{40, 20};
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        Vector2 center;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, {120, 140}},
        {HorizontalAlign::Center, VerticalAlign::Middle, {200, 100}},
        {HorizontalAlign::Right, VerticalAlign::Bottom, {280, 60}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextBlock::PlaceInBox(size, box, c.h, c.v), c.center);
    // Centred exactly, the corner would fall on (29.5, 39.5). It moves to (30, 40), and adding
    // half the odd size, 20.5 and 10.5, gives 50.5 both ways. A corner between pixels would blur
    // the text.
    EXPECT_EQ(TextBlock::PlaceInBox({41, 21}, {0, 0, 100, 100}, HorizontalAlign::Center,
                                    VerticalAlign::Middle),
              Vector2(50.5f, 50.5f))
        << "the corner lands on a whole pixel";

    graphics->Clear(Color::Black());
    TextBlock block;
    block.Draw(*renderer, "右", {.size = 30, .align = HorizontalAlign::Right}, {0, 0, 320, 240},
               Color::White());
    // The style names no vertical alignment, so this also pins the default to the top.
    EXPECT_GT(LitPixels(280, 200, 320, 240), 20) << "top-right corner";
    EXPECT_EQ(LitPixels(0, 0, 280, 240), 0);
}

TEST_F(TextTest, CenteredLinesShareOneAxis) {
    graphics->Clear(Color::Black());
    TextBlock block;
    const TextStyle style{
        .size = 24, .align = HorizontalAlign::Center, .verticalAlign = VerticalAlign::Middle};
    block.Draw(*renderer, "一\n一二三四五六", style, {0, 0, 320, 240}, Color::White());
    const Bitmap screen = graphics->ReadPixels();
    int first = 320, last = 0;  // the extent of the top line's single glyph
    // Row 0 is the top of the bitmap. The two equal lines are centred on the middle of the screen,
    // so the upper half holds the first line alone.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if (screen.At(x, y).r > 128) first = std::min(first, x), last = std::max(last, x);
    // The ink of a glyph need not sit exactly in the middle of its advance, hence the few pixels
    // allowed.
    EXPECT_NEAR((first + last) / 2.0, 160, 3);
}

TEST_F(TextTest, BlockRendersAgainOnlyWhenTextOrStyleChange) {
    TextBlock block;
    const TextStyle style{.size = 24};
    const RenderedText& first = block.Prepare(*renderer, "高帧率: 开", style);
    // The address is kept to show later that the block still holds the very same texture, not an
    // equal new one.
    const Texture* texture = first.plain.get();
    // Draws at alpha 1, 0.75, 0.5 and 0.25; the steps are exact in binary, so the loop stops at 0.
    for (float alpha = 1; alpha > 0; alpha -= 0.25f) {
        block.Draw(*renderer, "高帧率: 开", style, {0, 0, 320, 240}, {1, 1, 1, alpha});
    }
    EXPECT_EQ(renderer->RenderCount(), 1) << "a fade is only a tint";
    EXPECT_EQ(block.Prepare(*renderer, "高帧率: 开", style).plain.get(), texture);
    block.Prepare(*renderer, "高帧率: 关", style);
    EXPECT_EQ(renderer->RenderCount(), 2);
    // The text is the same as before, so only the change to bold can cause this third render.
    block.Prepare(*renderer, "高帧率: 关", {.size = 24, .bold = true});
    EXPECT_EQ(renderer->RenderCount(), 3);
}

TEST(TextWithoutFont, MissingFontIsOneErrorLineAndNothingIsDrawn) {
    // The log is shared by the whole process, so it is emptied before the library is made; the
    // counts below then cover this font alone.
    Log::Clear();
    FontLibrary fonts("/no/such/font.ttc", 0);
    EXPECT_FALSE(fonts.Available());
    EXPECT_EQ(fonts.Get(20), nullptr);
    auto graphics = Graphics::CreateOffscreen(64, 64);
    TextRenderer renderer(*graphics, fonts);
    TextBlock block;
    graphics->Clear(Color::Black());
    block.Draw(renderer, "最高分: 123", {}, {0, 0, 64, 64}, Color::White());
    EXPECT_EQ(graphics->ReadPixels().At(32, 32), (Rgba8{0, 0, 0, 255}));
    // Asking for availability, for a size and for a drawing all meet the missing font, yet
    // together they leave a single error.
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Lines().back().text.find("/no/such/font.ttc"), std::string::npos);
}

TEST(TextWithoutFont, FontWithoutChineseIsReportedOnce) {
    const std::optional<FontFile> latin = SystemFontFinder::Find("DejaVu Sans", "en");
    // The finder can answer with a substitute family, which might well contain Chinese, so the
    // name is compared before the font is used.
    if (!latin || latin->family != "DejaVu Sans") GTEST_SKIP() << "no Latin-only font installed";
    Log::Clear();
    FontLibrary fonts(latin->path, latin->faceIndex);
    EXPECT_TRUE(fonts.Available());
    EXPECT_FALSE(fonts.HasCjkGlyphs());
    // Two sizes are opened to show that the report is made per library, not per size.
    fonts.Get(12);
    fonts.Get(30);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace
}  // namespace upshot
