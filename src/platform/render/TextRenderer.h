#pragma once
// Turns UTF-8 text (rich-text tags allowed, see RichTextParser.h) into textures: laid out by
// TextLayout, glyphs drawn by SDL2_ttf with smooth edges. Each call renders anew; TextBlock keeps
// the result for as long as the text and style stay the same.
#include <string_view>

#include "platform/render/FontLibrary.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderedText.h"
#include "platform/render/TextStyle.h"

namespace upshot {

class TextRenderer {
public:
    TextRenderer(Graphics& graphics, FontLibrary& fonts);

    /// `text` set in `style`; empty when there is nothing to show or no font.
    RenderedText Render(std::string_view text, const TextStyle& style);

    Graphics& Device() { return graphics_; }          ///< where the textures live and are drawn
    FontLibrary& Fonts() { return fonts_; }           ///< the faces text is set in
    int RenderCount() const { return renderCount_; }  ///< texts rendered so far

private:
    Graphics& graphics_;
    FontLibrary& fonts_;
    int renderCount_ = 0;
};

}  // namespace upshot
