/*
 * Finds the folder the game keeps its files in, then reads, replaces, renames and deletes whole
 * files through POSIX calls. One override path serves both the data and the settings folder. The
 * helpers of a safe write hand back an empty string for success or the text of the failure, and
 * each step runs only while that string is empty. Once a write, rename or deletion has succeeded,
 * SaveFolder::Persist is called, which does nothing on the desktop and flushes to IndexedDB on the
 * web.
 */
#include "platform/base/Storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/base/SaveFolder.h"

namespace upshot {
namespace fs = std::filesystem;

namespace {
std::string& OverridePath() {
    static std::string path;
    return path;
}
std::string& FirstWriteFailure() {
    static std::string failure;
    return failure;
}
}  // namespace

std::string Storage::PersistentDataPath() {
    if (!OverridePath().empty()) return OverridePath();
    return SaveFolder::DefaultPath();
}

// An empty path lifts the override, and both folders come from the platform again.
void Storage::SetPersistentDataPath(const std::string& path) {
    OverridePath() = path;
    FirstWriteFailure().clear();  // a failure belongs to the folder it happened in
}

std::string Storage::SettingsFolder() {
    if (!OverridePath().empty()) return OverridePath();
    return SaveFolder::ConfigPath();
}

std::string Storage::Combine(const std::string& folder, const std::string& file) {
    if (folder.empty()) return {};
    return (fs::path(folder) / file).string();
}

bool Storage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Storage::Taken(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts. A
    // lookup that fails gives false.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

namespace {

/// "call: reason" for the errno the call left.
std::string Failed(const char* call, int error) {
    return std::string(call) + ": " + std::strerror(error);
}

/// What stands at a name, in the words of an error line.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

/// Writes all of `bytes` to `fd`; "" or the failing call with its reason.
std::string WriteAll(int fd, const std::string& bytes) {
    // A write may take fewer bytes than asked: with 100 to go and 60 taken, done is 60 and the
    // next call sends the last 40 from there. A call interrupted by a signal is made again.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed("write", errno);
        done += static_cast<size_t>(n);
    }
    return "";
}

/// Makes a rename inside `folder` durable; "" or the failing call with its reason.
std::string SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("open folder", errno);
    // The reason is turned into text before close, which may change errno.
    std::string error = ::fsync(fd) != 0 ? Failed("fsync folder", errno) : "";
    ::close(fd);
    return error;
}

/// "" when `path` may be replaced: nothing is there yet, or a regular file.
std::string CheckReplaceable(const std::string& path) {
    struct stat st {};
    // stat would follow a link and report the regular file behind it, and the rename would then
    // replace the link.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : Failed("lstat", errno);
    if (S_ISREG(st.st_mode)) return "";
    return std::string("it is ") + KindOf(st.st_mode) +
           ", not a regular file, and is left as it is";
}

// A write's temporary file: ".<name>.tmp-" and six characters of mkstemp's.
constexpr const char* kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryUnique = 6;

/// True for a name ReplaceSafely gives its temporary files.
bool IsTemporaryName(const std::string& name) {
    // For ".settings.json.tmp-a1B2c3" the mark starts at 14, and 14 + 5 + 6 is the full length of
    // 25, so it matches. The last mark is the one tested, as the target's own name may hold one
    // too.
    const size_t mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos &&
           name.size() == mark + std::strlen(kTemporaryMark) + kTemporaryUnique;
}

/// `text` in a temporary file of its own beside `path`, synced and renamed over it; "" or what
/// failed.
std::string ReplaceSafely(const std::string& path, const std::string& text) {
    if (std::string refused = CheckReplaceable(path); !refused.empty()) return refused;
    const fs::path target(path);
    // A bare file name has no parent; "." keeps the temporary file in the same folder, as rename
    // cannot cross file systems.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string temp =
        (fs::path(folder) / ("." + target.filename().string() + kTemporaryMark + "XXXXXX"))
            .string();
    // mkstemp creates with O_EXCL: a fresh name, never a link or another writer's file.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Failed("mkstemp", errno);
    // mkstemp's file is open to its owner alone, so 0644 is set here. The text must be synced
    // before the rename, or a power cut could leave the new name on an empty or partial file.
    std::string error = ::fchmod(fd, 0644) != 0 ? Failed("fchmod", errno) : WriteAll(fd, text);
    if (error.empty() && ::fsync(fd) != 0) error = Failed("fsync", errno);
    // close runs even after a failure so that the descriptor is not leaked, and its own error
    // counts only when there is no earlier one.
    if (::close(fd) != 0 && error.empty()) error = Failed("close", errno);
    if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        error = Failed("rename", errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncFolder(folder);
}

}  // namespace

std::optional<std::string> Storage::ReadAllText(const std::string& path, size_t maxBytes,
                                                std::string& error) {
    // O_NONBLOCK: a FIFO in the file's place must not hang the game waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Failed("open", errno);
        return std::nullopt;
    }
    struct stat st {};
    std::string refused;
    // Asks about the open descriptor and not the path, so the checks concern the very file that is
    // then read.
    if (::fstat(fd, &st) != 0)
        refused = Failed("fstat", errno);
    else if (S_ISDIR(st.st_mode))
        refused = Failed("read", EISDIR);
    else if (!S_ISREG(st.st_mode))
        refused = std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
    else if (static_cast<uintmax_t>(st.st_size) > maxBytes)
        refused = "it is " + std::to_string(st.st_size) + " bytes, more than the " +
                  std::to_string(maxBytes) + " it may hold";
    if (!refused.empty()) {
        error = refused;
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    // The size may grow while the file is read: the cap holds for what is read, too.
    while (text.size() <= maxBytes) {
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
    // With a cap of 65536, a text of just that size goes round the loop once more, read gives 0
    // and it is accepted. At 65537 the loop ends and the text is refused.
    if (text.size() > maxBytes) {
        error =
            "it grew past the " + std::to_string(maxBytes) + " bytes it may hold while it was read";
        return std::nullopt;
    }
    return text;
}

bool Storage::WriteAllText(const std::string& path, const std::string& text, std::string& error) {
    if (path.empty()) {
        error = "there is no folder to keep it in";
        if (FirstWriteFailure().empty()) FirstWriteFailure() = "Cannot write: " + error;
        return false;
    }
    std::error_code ec;
    const fs::path target(path);
    // An error here is not reported by itself: if the folder is still missing, ReplaceSafely fails
    // and its reason is the one told.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    error = ReplaceSafely(path, text);
    if (!error.empty()) {
        if (FirstWriteFailure().empty())
            FirstWriteFailure() = "Cannot write " + path + ": " + error;
        return false;
    }
    SaveFolder::Persist();
    return true;
}

bool Storage::WriteAllText(const std::string& path, const std::string& text) {
    std::string error;
    if (WriteAllText(path, text, error)) return true;
    if (!path.empty())
        Log::Errorf("Cannot write {}: {}", path, error);  // no folder: said once already
    return false;
}

bool Storage::WriteFile(const std::string& path, const std::string& bytes) {
    // O_TRUNC empties an old file before the first byte goes in, so a failure midway leaves a
    // partial one. Such a failure does not show in writeFailure.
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
    // An existing file at the new name is replaced silently, so a caller that wants to keep it
    // must check with Taken first.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = Failed("rename", errno);
        return false;
    }
    SaveFolder::Persist();
    return true;
}

int Storage::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryName(name) && entry.is_regular_file(ec) &&
            ::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool Storage::Delete(const std::string& path) {
    std::error_code ec;
    // A path with nothing at it is no error: remove gives false with ec clear, and no line is
    // logged.
    const bool removed = fs::remove(path, ec);
    if (ec) Log::Errorf("Cannot delete {}: {}", path, ec.message());
    if (removed) SaveFolder::Persist();
    return removed;
}

const std::string& Storage::writeFailure() { return FirstWriteFailure(); }

bool Storage::CanWriteIn(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "there is no data folder";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "create folder: " + ec.message();
        return false;
    }
    std::string probe = Combine(folder, ".write-test-XXXXXX");
    // mkstemp writes the unique characters into probe itself, so the unlink below removes the very
    // file made here.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = Failed("create a file", errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace upshot
