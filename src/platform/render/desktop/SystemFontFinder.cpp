/*
 * Asks fontconfig for the installed font closest to a family and language, and returns its file,
 * face index and family name. Each call loads its own configuration and frees it at the end.
 */
#include "platform/render/SystemFontFinder.h"

#include <fontconfig/fontconfig.h>

namespace upshot {
namespace {
std::string StringOf(FcPattern* pattern, const char* key) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, key, 0, &value) != FcResultMatch || !value) return {};
    // The text belongs to the pattern, so it is copied into the string before the caller destroys
    // the pattern.
    return reinterpret_cast<const char*>(value);
}
}  // namespace

std::optional<FontFile> SystemFontFinder::Find(const std::string& family,
                                               const std::string& language) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!language.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    // Both substitutions must come before the match, which relies on the user's rules and the
    // defaults they fill in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<FontFile> found;
    // A family that is not installed still gets the nearest font, so the returned family may
    // differ from the one asked for.
    if (match) {
        FontFile file{StringOf(match, FC_FILE), 0, StringOf(match, FC_FAMILY)};
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            file.faceIndex = index;
        if (!file.path.empty()) found = file;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace upshot
