/*
 * Draws the two pictures of a text with one shared centre, size and rotation, so their glyphs stay
 * in place together; a null picture is skipped.
 */
#include "platform/render/RenderedText.h"

namespace upshot {

void RenderedText::Draw(Graphics& graphics, Vector2 center, Color color, Vector2 scale,
                        float rotation) const {
    const Vector2 drawn{size.x * scale.x, size.y * scale.y};
    if (plain) graphics.DrawTexture(*plain, center, drawn, {.rotation = rotation, .tint = color});
    if (colored)
        graphics.DrawTexture(*colored, center, drawn,
                             {.rotation = rotation, .tint = {1, 1, 1, color.a}});
}

}  // namespace upshot
