#pragma once
// Finds the game's data folders: the hand-written content and what the build generated.
//
// In order: --content / --generated, then $UPSHOT_CONTENT / $UPSHOT_GENERATED, then beside the
// program (a build tree: build/release/content links to the source tree's content/, next to
// generated-content/), then the installed share folder relative to the program
// (bin/../share/upshot/). Nothing absolute is compiled in, so an installed tree can be moved.
#include <optional>
#include <string>

namespace upshot {

struct DataFolders {
    std::string content;    ///< holds scenes/, Res/, Wnd/ ...
    std::string generated;  ///< holds Res/Audio, Res/Video, Fonts/
};

/// The folders to use, given the options (empty: not given) and the program's own folder; nullopt
/// with `error` set to one line saying where the game looked when no complete pair is found.
std::optional<DataFolders> LocateDataFolders(const std::string& contentOption,
                                             const std::string& generatedOption,
                                             const std::string& programDir, std::string& error);

/// The folder the running program lives in (SDL's base path), with a trailing slash; empty if
/// unknown.
std::string ProgramDir();

}  // namespace upshot
