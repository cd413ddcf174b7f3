#pragma once
// A piece of text turned into pictures on the device. The parts in the label's own colour are in
// white and take the colour as a tint when drawn; parts inside <color> tags keep their colour and
// only take the label's alpha. So a fade or a colour change never renders the text again.
#include "platform/render/Graphics.h"

namespace upshot {

struct RenderedText {
    TexturePtr plain;    ///< glyphs in the label's colour (rendered white), may be null
    TexturePtr colored;  ///< glyphs with a colour of their own, null when there are none
    Vector2 size;        ///< pixels

    bool Empty() const { return !plain && !colored; }  ///< nothing to draw
    /// Draws the text `size` × `scale` pixels large centred at `center` (screen pixels).
    void Draw(Graphics& graphics, Vector2 center, Color color, Vector2 scale = {1, 1},
              float rotation = 0) const;
};

}  // namespace upshot
