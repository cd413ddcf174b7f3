#pragma once
// The cutscenes' caption lettering: the system's CJK font (found through fontconfig), drawn as
// white text with a dark outline so it reads on any part of the picture.
#include <string>

#include "RgbaImage.h"

typedef struct _TTF_Font TTF_Font;

namespace upshot {

class CaptionFont {
public:
    CaptionFont() = default;
    ~CaptionFont();
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;

    /// Finds and opens the CJK font at `pixelSize`; false when the system has none.
    bool Load(int pixelSize);
    bool IsLoaded() const { return fill_ != nullptr; }  ///< a font is open

    /// One line of outlined text, shrunk until it is at most `maxWidth` px wide; empty if no font.
    RgbaImage Render(const std::string& utf8, int maxWidth);

private:
    static std::string FindCjkFontFile();
    bool OpenAt(int pixelSize);
    void CloseFonts();
    RgbaImage RenderAtCurrentSize(const std::string& utf8) const;

    std::string file_;
    int size_ = 0;
    bool ttfStarted_ = false;
    TTF_Font* fill_ = nullptr;     // the letters
    TTF_Font* outline_ = nullptr;  // the same face drawn fatter, underneath
};

}  // namespace upshot
