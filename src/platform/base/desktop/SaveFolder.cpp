#include "platform/base/SaveFolder.h"

#include <cstdlib>
#include <filesystem>

namespace upshot::SaveFolder {

std::string DefaultPath() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "upshot").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/upshot").string();
    return "upshot-data";
}

// The atomic rename already leaves the file on disk.
void Persist() {}

}  // namespace upshot::SaveFolder
