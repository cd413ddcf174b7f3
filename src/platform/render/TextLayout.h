#pragma once
// Places styled runs of text on lines: explicit line breaks, and wrapping to a width at spaces
// and between Chinese characters (never before closing punctuation such as "，" or "。", never
// after an opening one such as "（"). Latin text breaks only at spaces: a Chinese word longer
// than the whole width is broken between its letters, a Latin one never. A paragraph that would end
// in a stub (a last line under 30 % of the width) is balanced: set at the narrowest width that
// keeps its number of lines. Positions are whole pixels from the block's top-left corner, y down,
// as in a picture.
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/RichTextParser.h"

namespace upshot {

/// A stretch of one run on one line.
struct TextSegment {
    int run = 0;       ///< index into the runs given to Arrange
    std::string text;  ///< UTF-8
    int x = 0;         ///< pixels from the line's left end
    int width = 0;     ///< pixels
};

struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;         ///< pixels, trailing spaces left out
    int top = 0;           ///< pixels from the block's top
    int ascent = 0;        ///< pixels from the line's top to its baseline
    int height = 0;        ///< pixels
    bool wrapped = false;  ///< the line began by wrapping, not at the start of a paragraph
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;   ///< the widest line, pixels
    int height = 0;  ///< pixels

    /// `runs` on lines no wider than `wrapWidth` pixels (0: only explicit breaks), each line
    /// advancing `lineSpacing` times its height. Runs whose font is missing take no room.
    static TextLayout Arrange(const std::vector<TextRun>& runs, FontLibrary& fonts, float wrapWidth,
                              float lineSpacing = 1);
};

}  // namespace upshot
