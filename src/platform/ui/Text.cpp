#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/locale/Translation.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextScale.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

UPSHOT_REFLECT(Text) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("richText", &Text::richText);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
}

namespace {
HorizontalAlign HorizontalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return HorizontalAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return HorizontalAlign::Right;
        default: return HorizontalAlign::Left;
    }
}

VerticalAlign VerticalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return VerticalAlign::Middle;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return VerticalAlign::Bottom;
        default: return VerticalAlign::Top;
    }
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = PortableMath::Cos(r), s = PortableMath::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

TextStyle Text::StyleAt(float canvasScale) const {
    TextStyle style;
    style.size =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale)));
    style.rich = richText;
    style.lineSpacing = lineSpacing;
    style.align = HorizontalOf(alignment);
    style.verticalAlign = VerticalOf(alignment);
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width * canvasScale : 0;
    style.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0 ? width : 0;
    return style;
}

void Text::SetFormatted(const std::string& pattern, std::vector<std::string> arguments) {
    text = FillPlaceholders(pattern, arguments);
    pattern_ = pattern;
    formatted_ = text;
    arguments_ = std::move(arguments);
}

const std::string& Text::Shown() {
    if (shownRevision_ == Translation::Revision() && shownSource_ == text) return shown_;
    const bool formatted = !pattern_.empty() && text == formatted_;
    shown_ = formatted ? Translation::Format(pattern_, arguments_) : Translation::Of(text);
    shownSource_ = text;
    shownRevision_ = Translation::Revision();
    return shown_;
}

const RenderedText& Text::Prepare(TextRenderer& renderer, const TextStyle& style) {
    // Textures die with the device that made them (a new window, a resized offscreen screen):
    // then the label is rendered again on the new one.
    if (&renderer != renderedBy_) {
        renderedBy_ = &renderer;
        block_.Invalidate();
    }
    const RenderedText& kept = block_.Prepare(renderer, Shown(), style);
    const bool dead =
        (kept.plain && !kept.plain->Alive()) || (kept.colored && !kept.colored->Alive());
    if (!dead) return kept;
    block_.Invalidate();
    return block_.Prepare(renderer, Shown(), style);
}

namespace {
constexpr float kGrownRoom = 0.88f;  // of the box a label set larger than its own size may fill
}  // namespace

int Text::SizeThatFits(TextRenderer& renderer, TextStyle style, Vector2 box) {
    const float factor = TextScale::Factor();
    const int base = style.size;
    if (factor <= 1) return base;
    const std::string& shown = Shown();
    if (fit_.factor == factor && fit_.base == base && fit_.box == box && fit_.text == shown)
        return fit_.size;
    // The player's size if the text still fits its box, else a step smaller, down to its own.
    int chosen = base;
    for (const float part : {1.0f, 2.0f / 3, 1.0f / 3}) {
        style.size = static_cast<int>(std::lround(base * (1 + (factor - 1) * part)));
        const RenderedText& tried = Prepare(renderer, style);
        // Grown text keeps a little room inside its box: a label that fills a badge to its edge
        // reads as spilling over it.
        const bool fits = tried.size.y <= kGrownRoom * box.y && tried.size.x <= kGrownRoom * box.x;
        if (fits || box.x <= 0 || box.y <= 0) {
            chosen = style.size;
            break;
        }
    }
    fit_ = {shown, base, box, factor, chosen};
    return chosen;
}

void Text::Draw(const UIDrawContext& context) {
    RectTransform* rt = rectTransform();
    const Color tint = drawColor();
    const float s = context.canvasScale;
    if (!rt || tint.a <= 0 || text.empty() || s <= 0) return;
    const Rect local = rt->rect();
    const Vector2 pivot = rt->position().xy();
    const Rect box{pivot.x + local.x * s, pivot.y + local.y * s, local.width * s, local.height * s};
    TextStyle style = StyleAt(s);
    style.size = SizeThatFits(context.renderer.text(), style, {box.width, box.height});
    const RenderedText& rendered = Prepare(context.renderer.text(), style);
    if (rendered.Empty()) return;

    // The text is set at the canvas scale and placed on whole pixels in the unrotated box...
    Vector2 center = TextBlock::PlaceInBox(rendered.size, box, style.align, style.verticalAlign);
    // ...then the label's own scale and rotation (a popup growing, a tilted caption) act about
    // the pivot, without rendering the text again.
    const Vector3 lossy = rt->lossyScale();
    const Vector2 extra{lossy.x / s, lossy.y / s};
    const float rotation = rt->rotation();
    if (extra != Vector2{1, 1} || rotation != 0) {
        const Vector2 d = center - pivot;
        center = pivot + Rotate({d.x * extra.x, d.y * extra.y}, rotation);
    }
    rendered.Draw(context.renderer.text().Device(), center, tint, extra, rotation);
    RecordDrawn(center,
                {rendered.size.x * std::fabs(extra.x), rendered.size.y * std::fabs(extra.y)},
                rotation);
}

void Text::RecordDrawn(Vector2 center, Vector2 size, float rotation) {
    // The bounds of the turned block: its half-diagonals projected on both axes.
    const float r = rotation * kDegToRad, c = std::fabs(PortableMath::Cos(r)),
                s = std::fabs(PortableMath::Sin(r));
    const Vector2 half{0.5f * (size.x * c + size.y * s), 0.5f * (size.x * s + size.y * c)};
    drawnRect_ = {center.x - half.x, center.y - half.y, 2 * half.x, 2 * half.y};
    drawnFrame_ = Time::frameCount();
}

}  // namespace upshot
