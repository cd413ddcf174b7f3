#pragma once
// How a piece of text is set: size, weight, wrapping and alignment. Colour is not part of it:
// text is rendered once in white and tinted when drawn, so a colour fade costs nothing.

namespace upshot {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 32;  ///< font em size, pixels
    bool bold = false;
    bool rich = true;       ///< read <color>, <b> and <size> tags
    float wrapWidth = 0;    ///< wrap lines to this width, pixels; 0 = no wrapping
    float lineSpacing = 1;  ///< line advance as a multiple of the font's line height
    HorizontalAlign align =
        HorizontalAlign::Left;  ///< lines among themselves, and the block in its box
    VerticalAlign verticalAlign = VerticalAlign::Top;  ///< the block in its box

    bool operator==(const TextStyle&) const = default;
};

}  // namespace upshot
