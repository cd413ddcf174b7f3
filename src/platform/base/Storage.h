#pragma once
// The app's persistent data folder and whole-file access. Writes are atomic: a temporary file in
// the same folder is written, flushed and renamed over the target, so a crash never leaves half
// a file behind.
#include <optional>
#include <string>

namespace upshot {

class Storage {
public:
    /// The data folder: the override if set, else the platform's (SaveFolder::DefaultPath: on the
    /// desktop $XDG_DATA_HOME/upshot, else ~/.local/share/upshot).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);  ///< --data-dir
    static std::string Combine(const std::string& folder, const std::string& file);

    static bool Exists(const std::string& path);
    /// True when anything (a file, a folder, a broken link) has that name.
    static bool Taken(const std::string& path);
    /// Whole file as text; nullopt with the failing call and its reason in `error`
    /// ("open: Permission denied", "read: Is a directory").
    static std::optional<std::string> ReadAllText(const std::string& path, std::string& error);
    /// Atomic replace, the folder synced after the rename so the new name survives a power cut;
    /// false (and an error line naming the failing call, old file untouched) on failure.
    static bool WriteAllText(const std::string& path, const std::string& text);
    /// Plain write in place (screenshots, which may go to any path); false and an error line on failure.
    static bool WriteFile(const std::string& path, const std::string& bytes);
    /// Renames `from` to `to`; false and the failing call with its reason in `error`.
    static bool Rename(const std::string& from, const std::string& to, std::string& error);
    static bool Delete(const std::string& path);
};

}  // namespace upshot
