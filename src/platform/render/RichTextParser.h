#pragma once
// Splits rich text into runs of one style. The tags:
//   <color=#RRGGBB>..</color>, <color=#RRGGBBAA>..</color>, <color=red>..</color> (common names)
//   <b>..</b>                  bold
//   <size=N>..</size>          font size N pixels
// Tags nest. Anything else that looks like a tag (an unknown name, a bad value, a closing tag
// with nothing open) is kept as text, so a stray '<' never swallows a caption.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

/// A stretch of text in one style.
struct TextRun {
    std::string text;
    int size = 32;  ///< pixels
    bool bold = false;
    std::optional<Color> color;  ///< set inside a <color> tag; otherwise the label's own colour
    bool operator==(const TextRun&) const = default;
};

class RichTextParser {
public:
    /// `text` as runs, starting from `size` pixels and `bold`; with `rich` false the whole text
    /// is one run and tags are plain characters. Empty text gives no runs.
    static std::vector<TextRun> Parse(std::string_view text, int size, bool bold, bool rich = true);
};

}  // namespace upshot
