#pragma once
// Text: a label. Its text is set in the game's font at `fontSize` canvas units, laid out inside
// the rect by `alignment`, and kept as textures between frames: it is rendered again only when
// the text, the size, the style or the canvas scale changes. Colour is applied when drawing, so
// a colour change or fade costs no new rendering.
//
// `text` is the game's own text; the label shows it in the player's language (Translation),
// looked up when drawn, so a change of language needs nothing from whoever set the text.
#include <string>
#include <vector>

#include "platform/render/TextBlock.h"
#include "platform/render/TextStyle.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Graphic.h"

namespace upshot {

/// Where the text block sits in the rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// What happens to lines wider than the rect.
enum class HorizontalWrapMode {
    Wrap,      ///< break them onto more lines at the rect's width
    Overflow,  ///< let them run past the rect's sides
};

class Text : public Graphic {
    UPSHOT_COMPONENT(Text, Graphic)
public:
    std::string text;   ///< UTF-8; with `richText`, <color>, <b> and <size> tags are read
    int fontSize = 32;  ///< em size, canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;  ///< read tags instead of showing them
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;  ///< line advance as a multiple of the font's line height

    void Draw(const UIDrawContext& context) override;

    /// Sets `text` to `pattern` with "{0}", "{1}"... filled in, and shows it through the
    /// pattern's translation ("最高分: {0}" reads "Best: {0}" in English), until `text` is set
    /// again some other way.
    void SetFormatted(const std::string& pattern, std::vector<std::string> arguments);
    /// What the label shows: `text` in the player's language.
    const std::string& Shown();

    /// How the label is set on a canvas of `canvasScale` screen pixels per unit.
    TextStyle StyleAt(float canvasScale) const;
    /// Where the text itself (not its rect) was drawn last, screen pixels, and in which frame
    /// (Time::frameCount; -1 before the first draw): layout checks read it.
    Rect drawnRect() const { return drawnRect_; }
    long drawnFrame() const { return drawnFrame_; }

private:
    /// The label's textures on `renderer`, rendered only when something changed.
    const RenderedText& Prepare(TextRenderer& renderer, const TextStyle& style);
    void RecordDrawn(Vector2 center, Vector2 size, float rotation);
    /// The size to set the text at: the player's text size (TextScale) where the text still fits
    /// `box` (pixels), else smaller, down to `style`'s own.
    int SizeThatFits(TextRenderer& renderer, TextStyle style, Vector2 box);

    TextBlock block_;
    std::string pattern_, formatted_;  // the pattern SetFormatted was given; the text it made
    std::vector<std::string> arguments_;
    std::string shownSource_, shown_;  // the text last looked up; what it reads as
    unsigned shownRevision_ = ~0u;     // Translation::Revision() of that lookup
    struct Fit {
        std::string text;
        int base = 0;
        Vector2 box{};
        float factor = 0;
        int size = 0;
    } fit_;  // the size SizeThatFits chose last, and for what
    const TextRenderer* renderedBy_ = nullptr;
    Rect drawnRect_{};
    long drawnFrame_ = -1;
};

UPSHOT_ENUM(TextAnchor, TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight,
            TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight,
            TextAnchor::LowerLeft, TextAnchor::LowerCenter, TextAnchor::LowerRight);
UPSHOT_ENUM(HorizontalWrapMode, HorizontalWrapMode::Wrap, HorizontalWrapMode::Overflow);

}  // namespace upshot
