#pragma once
// The app's persistent data folder and whole-file access. Writes are atomic: a temporary file in
// the same folder is written, flushed and renamed over the target, so a crash never leaves half
// a file behind.
#include <optional>
#include <string>

namespace upshot {

class Storage {
public:
    /// The data folder: the override if set, else $XDG_DATA_HOME/upshot, else ~/.local/share/upshot.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);  ///< --data-dir
    static std::string Combine(const std::string& folder, const std::string& file);

    static bool Exists(const std::string& path);
    /// Whole file as text; nullopt (and an error line) when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);
    /// Atomic replace; false (and an error line, old file untouched) on failure.
    static bool WriteAllText(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
};

}  // namespace upshot
