#pragma once
// Where content lives on disk. The game looks in the hand-written content folder first, then in
// the folder that the build's generators fill (music, effects, clips, the bundled font). Both
// start empty: the host sets them once it has found the game's data (app/DataFolders.h).
#include <initializer_list>
#include <string>
#include <vector>

namespace upshot {

class ContentPaths {
public:
    static void SetContentRoot(
        const std::string& dir);  ///< hand-written content (scenes, templates)
    static void SetGeneratedRoot(
        const std::string& dir);  ///< build-generated content (audio, video)
    static const std::string& ContentRoot();
    static const std::string& GeneratedRoot();

    /// First existing file for `relative` (e.g. "Res/Audio/Level_1") with one of `extensions`
    /// tried in order (the relative path as given is tried first); empty when none exists.
    static std::string Find(const std::string& relative,
                            std::initializer_list<const char*> extensions);
};

}  // namespace upshot
