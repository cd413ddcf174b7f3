/*
 * Picks a font file, starts SDL_ttf and hands out one open face for each size and weight. Both
 * constructors end in OpenAndCheck, which sets `available_` only after a trial face has opened;
 * without it Get answers null. The faces belong to this object and are closed in its destructor,
 * so callers must neither close them nor use them afterwards.
 */
#include "platform/render/FontLibrary.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/render/SystemFontFinder.h"

namespace upshot {
namespace {
constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kLanguage = "zh";
constexpr int kCheckSize = 16;         // pixels: any size answers the glyph question
constexpr char32_t kCjkProbe = U'最';  // from the high-score caption
constexpr int kLargestSize = 512;

// The game ships its font in the generated folder (Fonts/), so it looks the same everywhere.
constexpr const char* kBundledFont = "Fonts/wqy-microhei-game.ttf";

std::string FontPath(int& faceIndex) {
    faceIndex = 0;
    if (std::string bundled = ContentPaths::Find(kBundledFont, {}); !bundled.empty())
        return bundled;
    // The system is searched only when the content folders have no bundled font. An empty result
    // means neither was found.
    const std::optional<FontFile> found = SystemFontFinder::Find(kFamily, kLanguage);
    if (!found) return {};
    faceIndex = found->faceIndex;
    return found->path;
}
}  // namespace

FontLibrary::FontLibrary() : path_(FontPath(faceIndex_)) {
    if (path_.empty())
        Log::Errorf("No font found for '{}' ({}); text will not be drawn", kFamily, kLanguage);
    OpenAndCheck();
}

FontLibrary::FontLibrary(std::string path, int faceIndex)
    : path_(std::move(path)), faceIndex_(faceIndex) {
    OpenAndCheck();
}

FontLibrary::~FontLibrary() {
    for (auto& [key, face] : faces_) {
        // Sizes that failed to open sit in the map as null. The faces have to be closed before
        // TTF_Quit shuts the library down.
        if (face) TTF_CloseFont(face);
    }
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::OpenAndCheck() {
    if (path_.empty()) return;
    // Remembered so the destructor calls TTF_Quit only to match a start that worked.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::Errorf("Cannot start the font engine: {}; text will not be drawn", TTF_GetError());
        return;
    }
    // The trial face stays in `faces_` as the regular 16-pixel one, so it is not closed here and
    // OpenFaceCount includes it.
    TTF_Font* probe = Open(kCheckSize, false);
    if (!probe) {
        Log::Errorf("Cannot open font '{}': {}; text will not be drawn", path_, TTF_GetError());
        return;
    }
    available_ = true;
    Log::Debugf("font: {} (face {})", path_, faceIndex_);
    // A font without the glyph is still used: `available_` stays true and only the error line
    // tells of it.
    hasCjkGlyphs_ = TTF_GlyphIsProvided32(probe, kCjkProbe) != 0;
    if (!hasCjkGlyphs_)
        Log::Errorf("Font '{}' has no Chinese glyphs; Chinese text will show as boxes", path_);
}

TTF_Font* FontLibrary::Open(int pixelSize, bool bold) {
    // A size that fails is remembered as null too, so it is not retried every frame.
    TTF_Font* face = TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_);
    if (face && bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    // Call this only for a key not yet in the map: overwriting an open face would lose the pointer
    // that closes it. Get looks it up first.
    faces_[{pixelSize, bold}] = face;
    return face;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!available_) return nullptr;
    // Clamped before the lookup, so requests for 600 and 512 share one face.
    pixelSize = std::clamp(pixelSize, 1, kLargestSize);
    if (auto it = faces_.find({pixelSize, bold}); it != faces_.end()) return it->second;
    return Open(pixelSize, bold);
}

}  // namespace upshot
