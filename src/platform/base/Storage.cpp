/*
 * Stores and reads whole files, and picks the folder they belong in. WriteAllText goes through
 * ReplaceAtomically, which writes a temporary file and renames it over the target, while WriteFile
 * writes straight into the target. The helpers hand failures back as a "call: reason" text, empty
 * on success, and the public methods log that text or pass it to the caller. After each successful
 * write, rename or delete, SaveFolder::Persist runs so that a platform whose folder lives in
 * memory can flush it.
 */
#include "platform/base/Storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/base/SaveFolder.h"

namespace upshot {
namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so the path exists even when another file's
// static initialiser asks for it.
std::string& OverridePath() {
    static std::string path;
    return path;
}
}  // namespace

std::string Storage::PersistentDataPath() {
    // An empty override counts as unset, so setting "" goes back to the platform's folder.
    if (!OverridePath().empty()) return OverridePath();
    return SaveFolder::DefaultPath();
}

void Storage::SetPersistentDataPath(const std::string& path) { OverridePath() = path; }

std::string Storage::Combine(const std::string& folder, const std::string& file) {
    // An absolute `file` replaces `folder` altogether, as the path operator / defines it.
    return (fs::path(folder) / file).string();
}

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Storage::Taken(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

namespace {

/// "call: reason" for the errno the call left.
std::string Failed(const char* call, int error) { return std::string(call) + ": " + std::strerror(error); }

/// Writes all of `bytes` to `fd`; "" or the failing call with its reason.
std::string WriteAll(int fd, const std::string& bytes) {
    // write may take fewer bytes than asked, so the loop goes on from `done`: if 4096 of 10000
    // bytes went out, the next call starts at offset 4096 with 5904 left.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed("write", errno);
        done += static_cast<size_t>(n);
    }
    return "";
}

/// Makes a rename inside `folder` durable; "" or the failing call with its reason.
std::string SyncFolder(const fs::path& folder) {
    // The parent of a bare file name is an empty path, which open would reject; "." names the same
    // folder.
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("open folder", errno);
    // The reason is turned into text before close runs, since close may change errno.
    std::string error = ::fsync(fd) != 0 ? Failed("fsync folder", errno) : "";
    ::close(fd);
    return error;
}

/// The temporary file written, synced and renamed over `path`; "" or what failed.
std::string ReplaceAtomically(const std::string& path, const std::string& temp, const std::string& text) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("open", errno);
    std::string error = WriteAll(fd, text);
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at missing contents.
    if (error.empty() && ::fsync(fd) != 0) error = Failed("fsync", errno);
    // close runs whatever happened before, so the descriptor is not leaked, but the first error is
    // the one kept.
    if (::close(fd) != 0 && error.empty()) error = Failed("close", errno);
    if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0) error = Failed("rename", errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncFolder(fs::path(path).parent_path());
}

}  // namespace

std::optional<std::string> Storage::ReadAllText(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Failed("open", errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        // read returns at most one buffer at a time and 0 at the end of the file; an empty file
        // therefore gives an empty string, not nullopt.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Failed("read", errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Storage::WriteAllText(const std::string& path, const std::string& text) {
    std::error_code ec;
    const fs::path target(path);
    // `ec` is not looked at: if the folder could not be made, the open of the temporary file fails
    // and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string error = ReplaceAtomically(path, path + ".tmp", text);
    if (error.empty()) {
        SaveFolder::Persist();
        return true;
    }
    Log::Errorf("Cannot write {}: {}", path, error);
    return false;
}

bool Storage::WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string error = fd < 0 ? Failed("open", errno) : WriteAll(fd, bytes);
    if (fd >= 0 && ::close(fd) != 0 && error.empty()) error = Failed("close", errno);
    if (error.empty()) {
        SaveFolder::Persist();
        return true;
    }
    Log::Errorf("Cannot write {}: {}", path, error);
    return false;
}

bool Storage::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = Failed("rename", errno);
        return false;
    }
    SaveFolder::Persist();
    return true;
}

bool Storage::Delete(const std::string& path) {
    std::error_code ec;
    // A missing file is no error to fs::remove: the result is false and nothing is logged.
    const bool removed = fs::remove(path, ec);
    if (ec) Log::Errorf("Cannot delete {}: {}", path, ec.message());
    if (removed) SaveFolder::Persist();
    return removed;
}

}  // namespace upshot
