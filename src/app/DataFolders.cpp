/*
 * Works out where the game's data lies. LocateDataFolders settles each of the two folders on its
 * own: an option wins over its environment variable, and what is still empty is searched for under
 * folders derived from the program's. A folder counts only if it holds a known subfolder.
 * ProgramDir supplies the starting point, and its empty result leaves the search with no roots.
 */
#include "app/DataFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace upshot {
namespace fs = std::filesystem;
namespace {

// Where an installed tree keeps the data, relative to the program's folder (from GNUInstallDirs).
#ifndef UPSHOT_INSTALLED_DATA_DIR
#define UPSHOT_INSTALLED_DATA_DIR "../share/upshot"
#endif

bool IsDir(const fs::path& p) {
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}
bool LooksLikeContent(const fs::path& dir) { return IsDir(dir / "scenes"); }
bool LooksLikeGenerated(const fs::path& dir) { return IsDir(dir / "Res"); }

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Works on the text alone without reading the disk, so /opt/bin/../share/upshot becomes
// /opt/share/upshot.
std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

}  // namespace

std::string ProgramDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // SDL allocates this string for the caller, so it is copied first and then freed.
    std::string dir = base;
    SDL_free(base);
    return dir;
}

std::optional<DataFolders> LocateDataFolders(const std::string& contentOption,
                                             const std::string& generatedOption,
                                             const std::string& programDir, std::string& error) {
    const std::string content =
        !contentOption.empty() ? contentOption : FromEnvironment("UPSHOT_CONTENT");
    const std::string generated =
        !generatedOption.empty() ? generatedOption : FromEnvironment("UPSHOT_GENERATED");
    std::vector<fs::path> roots;
    if (!programDir.empty()) {
        roots.push_back(fs::path(programDir));
        roots.push_back(fs::path(programDir) / UPSHOT_INSTALLED_DATA_DIR);
    }
    DataFolders found{content, generated};
    std::string looked;
    for (const fs::path& root : roots) {
        if (found.content.empty() && LooksLikeContent(root / "content"))
            found.content = Normal(root / "content");
        if (found.generated.empty() && LooksLikeGenerated(root / "generated-content"))
            found.generated = Normal(root / "generated-content");
        looked += (looked.empty() ? "" : ", ") + Normal(root);
    }
    // A path given by option or environment has not been tested until here; a bad one ends in an
    // error and is not replaced by a folder beside the program.
    if (!found.content.empty() && !LooksLikeContent(found.content)) {
        error = "the content folder " + found.content + " has no scenes/ folder";
        return std::nullopt;
    }
    if (!found.generated.empty() && !LooksLikeGenerated(found.generated)) {
        error = "the generated folder " + found.generated + " has no Res/ folder";
        return std::nullopt;
    }
    // With both missing, the message names the content folder.
    if (found.content.empty() || found.generated.empty()) {
        error = std::string("cannot find the game's ") +
                (found.content.empty() ? "content" : "generated") + " folder (looked in " +
                (looked.empty() ? "no folder: the program's own is unknown" : looked) +
                "); give it with --content and --generated";
        return std::nullopt;
    }
    return found;
}

}  // namespace upshot
