#pragma once
// The app's persistent data folder and whole-file access.
//
// Writes replace a file safely: the text goes to a temporary file of its own (a unique name in
// the target's folder, made with O_EXCL, so no link is followed and no other writer shares it),
// is flushed and renamed over the target, so a crash never leaves half a file behind and two
// processes writing at once never truncate each other's. A target that is not a regular file (a
// device, a FIFO, a socket, a folder, a symbolic link) is refused and left as it stands.
//
// Reads are bounded: the caller names the largest file it will take, and a larger one is refused
// from its size before anything is read.
#include <cstddef>
#include <optional>
#include <string>

namespace upshot {

class Storage {
public:
    /// The cap for the small files of the data folder: the save file and the settings.
    static constexpr size_t kSmallFileBytes = 64 * 1024;

    /// The data folder: the override if set, else the platform's (SaveFolder::DefaultPath: on the
    /// desktop $XDG_DATA_HOME/upshot, else ~/.local/share/upshot); empty when there is none.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);  ///< --data-dir
    /// Where the settings live: the data folder when one is set (--data-dir), else the platform's
    /// settings folder (on the desktop $XDG_CONFIG_HOME/upshot, else ~/.config/upshot).
    static std::string SettingsFolder();
    /// `file` in `folder`; empty when the folder is (no folder: no file, so nothing is written
    /// where the game happens to run).
    static std::string Combine(const std::string& folder, const std::string& file);

    static bool Exists(const std::string& path);
    /// True when anything (a file, a folder, a broken link) has that name.
    static bool Taken(const std::string& path);
    /// Whole file as text, if it is a regular file of at most `maxBytes`; nullopt with the failing
    /// call and its reason in `error` ("open: Permission denied", "read: Is a directory", "it is
    /// 1073741824 bytes, more than the 65536 it may hold").
    static std::optional<std::string> ReadAllText(const std::string& path, size_t maxBytes,
                                                  std::string& error);
    /// Safe replace (see above), the folder synced after the rename so the new name survives a
    /// power cut; false with what failed in `error` (the old file untouched).
    static bool WriteAllText(const std::string& path, const std::string& text, std::string& error);
    /// The same, with the failure told on one error line.
    static bool WriteAllText(const std::string& path, const std::string& text);
    /// Plain write in place (screenshots, which may go to any path); false and an error line on
    /// failure.
    static bool WriteFile(const std::string& path, const std::string& bytes);
    /// Renames `from` to `to`; false and the failing call with its reason in `error`.
    static bool Rename(const std::string& from, const std::string& to, std::string& error);
    /// Removes the temporary files that writes killed midway left in `folder`; call it only when
    /// nothing else can be writing there. Returns how many it removed.
    static int RemoveStaleTemporaries(const std::string& folder);
    static bool Delete(const std::string& path);

    /// The first failed WriteAllText (either form) since the data folder was set ("Cannot write
    /// <path>: <reason>"); empty while every write has succeeded. A game tells its player from this
    /// that something is not kept.
    static const std::string& writeFailure();
    /// True when files can be made in `folder` (made first if missing), tried with a file of
    /// its own that is removed at once; false with the failing call and its reason in `error`.
    static bool CanWriteIn(const std::string& folder, std::string& error);
};

}  // namespace upshot
