/*
 * Compares the runs that RichTextParser::Parse returns with hand-built lists, so a wrong split
 * fails as well as wrong text. The base size and boldness go in as arguments, and tags change them
 * from there.
 */
#include "platform/render/RichTextParser.h"

#include <gtest/gtest.h>

namespace upshot {
namespace {
constexpr Color kRed{1, 0, 0, 1};

// The defaults match the base style most calls pass to Parse, so Styled(text) alone means no tag
// applied; an empty colour means no colour tag was open.
TextRun Styled(std::string text, int size = 20, bool bold = false,
               std::optional<Color> color = std::nullopt) {
    return {std::move(text), size, bold, color};
}

TEST(RichTextParser, SplitsTaggedTextIntoStyledRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Closing a tag restores the enclosing style: "c" turns red again after the green "b". Empty
    // tag pairs yield no run.
    const Case cases[] = {
        {"最高分: 123", {Styled("最高分: 123")}},
        {"", {}},
        {"a<b>b</b>c", {Styled("a"), Styled("b", 20, true), Styled("c")}},
        {"<color=#FF0000>红</color>色", {Styled("红", 20, false, kRed), Styled("色")}},
        {"<color=#FF000080>x</color>", {Styled("x", 20, false, Color{1, 0, 0, 128 / 255.0f})}},
        {"<color=red>x</color>", {Styled("x", 20, false, kRed)}},
        {"<size=40>大<b>粗</b></size>小", {Styled("大", 40), Styled("粗", 40, true), Styled("小")}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>",
         {Styled("a", 20, false, kRed), Styled("b", 20, false, Color{0, 1, 0, 1}),
          Styled("c", 20, false, kRed)}},
        {"<b>open to the end", {Styled("open to the end", 20, true)}},
        {"<b></b>x", {Styled("x")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextParser::Parse(c.text, 20, false), c.runs) << c.text;
}

TEST(RichTextParser, KeepsWhatIsNotAKnownTagAsText) {
    // A rejected tag must not split the text: "a < b > c" stays one run.
    for (const char* text : {"<i>x</i>", "a < b > c", "</b>x", "<size=0>x", "<size=abc>x",
                             "<color=#XYZ>x", "<color=nope>x", "1 < 2", "<b"}) {
        EXPECT_EQ(RichTextParser::Parse(text, 20, false), std::vector<TextRun>{Styled(text)})
            << text;
    }
    // The first </b> closes the bold; the second has nothing left to close, so it stays as plain
    // text.
    EXPECT_EQ(RichTextParser::Parse("<b>x</b></b>", 20, false),
              (std::vector<TextRun>{Styled("x", 20, true), Styled("</b>")}));
}

TEST(RichTextParser, PlainTextIgnoresTags) {
    EXPECT_EQ(RichTextParser::Parse("<b>x</b>", 20, true, false),
              std::vector<TextRun>{Styled("<b>x</b>", 20, true)});
}

}  // namespace
}  // namespace upshot
