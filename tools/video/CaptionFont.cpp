/*
 * Finds a font file, opens it twice and composes each caption from two renderings, dark outline
 * below and white letters on top. Load must succeed before Render gives anything but an empty
 * image. The two handles exist because SDL_ttf keeps the outline width as a setting of the open
 * font. They are opened and closed as a pair, and size_ records the size they were last opened at.
 */
#include "CaptionFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace upshot {
namespace {
// Serves both as the outline's width and as the offset of the letters within it, so the two stay
// aligned.
constexpr int kOutlinePixels = 2;
constexpr int kSmallestSize = 12;
constexpr char32_t kProbeCharacter = U'星';  // a caption character the font must really have
const SDL_Color kTextColor{255, 255, 255, 255};
const SDL_Color kOutlineColor{10, 16, 48, 255};

RgbaImage ToImage(SDL_Surface* surface) {
    RgbaImage image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            image.at(x, y) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

// `top` over `bottom`, both straight alpha, with `top` placed at (dx, dy) inside `bottom`.
void Overlay(RgbaImage& bottom, const RgbaImage& top, int dx, int dy) {
    for (int y = 0; y < top.height && y + dy < bottom.height; ++y) {
        for (int x = 0; x < top.width && x + dx < bottom.width; ++x) {
            const Color& s = top.at(x, y);
            Color& d = bottom.at(x + dx, y + dy);
            // Colours are weighted by alpha and divided by the combined alpha again. White at
            // alpha 0.5 over nothing stays white at 0.5, and over opaque black becomes opaque
            // mid-grey. Where both are transparent the division would be by zero, hence the skip.
            // Only the upper bounds are checked, so dx and dy must not be negative.
            const float a = s.a + d.a * (1 - s.a);
            if (a <= 0) continue;
            d = {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
                 (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
        }
    }
}
}  // namespace

CaptionFont::~CaptionFont() {
    // Fonts have to be closed while SDL_ttf is still running.
    CloseFonts();
    if (ttfStarted_) TTF_Quit();  // SDL_ttf counts its users; this releases ours
}

// fontconfig always answers with some font; only one that draws Chinese will do.
std::string CaptionFont::FindCjkFontFile() {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    // Both substitutions have to come before the match, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, kProbeCharacter)) {
        // The path belongs to the match, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

bool CaptionFont::Load(int pixelSize) {
    file_ = FindCjkFontFile();
    if (file_.empty()) return false;
    // Init runs once per object however often Load is called, which balances the single TTF_Quit
    // in the destructor.
    if (!ttfStarted_ && TTF_Init() != 0) return false;
    ttfStarted_ = true;
    return OpenAt(pixelSize);
}

// The font is a collection (.ttc); its first face is the one we want.
bool CaptionFont::OpenAt(int pixelSize) {
    CloseFonts();
    fill_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, 0);
    outline_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, 0);
    // Both handles or neither: IsLoaded looks at fill_ alone.
    if (fill_ == nullptr || outline_ == nullptr) {
        CloseFonts();
        return false;
    }
    TTF_SetFontOutline(outline_, kOutlinePixels);
    size_ = pixelSize;
    return true;
}

void CaptionFont::CloseFonts() {
    if (fill_ != nullptr) TTF_CloseFont(fill_);
    if (outline_ != nullptr) TTF_CloseFont(outline_);
    fill_ = outline_ = nullptr;
}

RgbaImage CaptionFont::Render(const std::string& utf8, int maxWidth) {
    if (!IsLoaded()) return {};
    // A long line is rendered again at sizes two lower each time, such as 40, 38, 36, until it
    // fits. Shrinking ends once the size is 12 or less, even if the line is still too wide. The
    // wanted size is then reopened so that the next line starts from it.
    const int wanted = size_;
    RgbaImage image = RenderAtCurrentSize(utf8);
    while (image.width > maxWidth && size_ > kSmallestSize && OpenAt(size_ - 2)) image = RenderAtCurrentSize(utf8);
    if (size_ != wanted) OpenAt(wanted);
    return image;
}

RgbaImage CaptionFont::RenderAtCurrentSize(const std::string& utf8) const {
    SDL_Surface* outline = TTF_RenderUTF8_Blended(outline_, utf8.c_str(), kOutlineColor);
    SDL_Surface* fill = TTF_RenderUTF8_Blended(fill_, utf8.c_str(), kTextColor);
    RgbaImage image;
    if (outline != nullptr && fill != nullptr) {
        image = ToImage(outline);
        // The outline reaches 2 px past the letters on each side, so the letters move right and
        // down by that much to sit centred.
        Overlay(image, ToImage(fill), kOutlinePixels, kOutlinePixels);
    }
    if (outline != nullptr) SDL_FreeSurface(outline);
    if (fill != nullptr) SDL_FreeSurface(fill);
    return image;
}

}  // namespace upshot
