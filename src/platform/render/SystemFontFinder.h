#pragma once
// Finds an installed font file by family and language through fontconfig on the desktop
// (desktop/). A page has no system fonts (web/): there the game's bundled font is the only one.
#include <optional>
#include <string>

namespace upshot {

/// A font file and the face inside it (a .ttc collection holds several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;  ///< the family the system actually picked
};

class SystemFontFinder {
public:
    /// The installed font that best matches `family` and covers `language` (e.g. "zh"); the
    /// system may pick a substitute of another family. nullopt when it has no font at all.
    static std::optional<FontFile> Find(const std::string& family, const std::string& language);
};

}  // namespace upshot
