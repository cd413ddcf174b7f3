#pragma once
// One label's text, kept as textures between frames. Give it the text and style every frame; it
// renders again only when either changed, so a label that stays the same costs one comparison.
#include <string>
#include <string_view>

#include "platform/render/RenderedText.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextStyle.h"

namespace upshot {

class TextBlock {
public:
    /// The textures for `text` in `style`, rendered only if they differ from last time.
    const RenderedText& Prepare(TextRenderer& renderer, std::string_view text,
                                const TextStyle& style);
    /// Draws `text` inside `box` (screen pixels, lower-left corner and size) placed by the style's
    /// alignment, in `color`. Text larger than the box overflows it.
    void Draw(TextRenderer& renderer, std::string_view text, const TextStyle& style, Rect box,
              Color color);

    /// Where the centre of a `size` block goes inside `box` for the given alignment, with its
    /// corner on whole pixels so glyphs stay sharp.
    static Vector2 PlaceInBox(Vector2 size, Rect box, HorizontalAlign align,
                              VerticalAlign verticalAlign);

    /// Forgets the textures (they are rendered again on the next Prepare).
    void Invalidate() { valid_ = false; }

private:
    std::string text_;
    TextStyle style_;
    RenderedText rendered_;
    bool valid_ = false;
};

}  // namespace upshot
