#pragma once
// The game's font, opened at each pixel size (and bold) the first time it is asked for and kept
// open. The game's captions are Chinese, so the font must have CJK glyphs: that is checked once
// at start and reported as one error line if not. With no usable font, text is simply not drawn.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace upshot {

class FontLibrary {
public:
    /// The bundled font (Fonts/wqy-microhei-game.ttf in the content folders), else the system's CJK
    /// font: "WenQuanYi Micro Hei" for Chinese, or the closest the system has.
    FontLibrary();
    /// The font in the file `path` (face `faceIndex` of a collection).
    FontLibrary(std::string path, int faceIndex);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font at `pixelSize` (em size, pixels; clamped to 1..512), bold or regular; null when
    /// no font could be opened.
    TTF_Font* Get(int pixelSize, bool bold = false);

    bool Available() const { return available_; }        ///< a font file opened
    bool HasCjkGlyphs() const { return hasCjkGlyphs_; }  ///< it draws Chinese as glyphs
    const std::string& Path() const { return path_; }    ///< the font file, empty if none found
    int OpenFaceCount() const {
        return static_cast<int>(faces_.size());
    }  ///< sizes and weights opened

private:
    void OpenAndCheck();
    TTF_Font* Open(int pixelSize, bool bold);

    std::string path_;
    int faceIndex_ = 0;
    bool ttfReady_ = false;
    bool available_ = false;
    bool hasCjkGlyphs_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> faces_;
};

}  // namespace upshot
