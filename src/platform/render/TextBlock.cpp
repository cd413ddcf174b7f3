/*
 * Keeps the last rendered text with the string and style that produced it, and renders anew only
 * when either differs or the block was invalidated. Draw goes through Prepare, then centres the
 * textures where PlaceInBox says.
 */
#include "platform/render/TextBlock.h"

#include <cmath>

namespace upshot {

const RenderedText& TextBlock::Prepare(TextRenderer& renderer, std::string_view text,
                                       const TextStyle& style) {
    // The renderer and the draw colour are not compared: a new colour costs no rendering, but a
    // different renderer needs Invalidate first.
    if (valid_ && text == text_ && style == style_) return rendered_;
    text_.assign(text);
    style_ = style;
    rendered_ = renderer.Render(text, style);
    valid_ = true;
    return rendered_;
}

void TextBlock::Draw(TextRenderer& renderer, std::string_view text, const TextStyle& style,
                     Rect box, Color color) {
    const RenderedText& rendered = Prepare(renderer, text, style);
    if (rendered.Empty()) return;
    rendered.Draw(renderer.Device(),
                  PlaceInBox(rendered.size, box, style.align, style.verticalAlign), color);
}

Vector2 TextBlock::PlaceInBox(Vector2 size, Rect box, HorizontalAlign align,
                              VerticalAlign verticalAlign) {
    float left = box.x;
    if (align == HorizontalAlign::Center) left = box.x + (box.width - size.x) * 0.5f;
    if (align == HorizontalAlign::Right) left = box.x + box.width - size.x;
    float bottom = box.y + box.height - size.y;
    if (verticalAlign == VerticalAlign::Middle) bottom = box.y + (box.height - size.y) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) bottom = box.y;
    // Rounds the corner, not the centre: a left of 40.5 and width 41 give 41 + 20.5 = 61.5.
    return {std::round(left) + size.x * 0.5f, std::round(bottom) + size.y * 0.5f};
}

}  // namespace upshot
