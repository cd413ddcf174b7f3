#include "platform/base/SaveFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/base/Log.h"

namespace upshot::SaveFolder {
namespace {
namespace fs = std::filesystem;

/// The home folder: $HOME, else the password database's entry for this user; empty when neither
/// has one.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

/// The XDG base folder `variable` names when it is an absolute path (the rules say to ignore a
/// relative one), else `underHome` in the home folder; the game's folder "upshot" in it, or empty.
std::string GameFolderIn(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute())
        return (fs::path(value) / "upshot").string();
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return (fs::path(home) / underHome / "upshot").string();
}

/// One line, the first time no folder can be had: the game plays on and keeps nothing.
std::string SaidWhenMissing(std::string folder) {
    static bool said = false;
    if (folder.empty() && !said) {
        said = true;
        Log::Error(
            "No folder to keep the best score and the settings in: HOME is not set and the "
            "password "
            "database has no home folder for this user; nothing will be kept (--data-dir names a "
            "folder)");
    }
    return folder;
}
}  // namespace

std::string DefaultPath() { return SaidWhenMissing(GameFolderIn("XDG_DATA_HOME", ".local/share")); }

std::string ConfigPath() { return SaidWhenMissing(GameFolderIn("XDG_CONFIG_HOME", ".config")); }

// The atomic rename already leaves the file on disk.
void Persist() {}

}  // namespace upshot::SaveFolder
