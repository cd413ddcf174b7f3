#include "platform/base/DataFolderLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {

/// The mark every running game holds shared; a game that cannot take it alone is not alone.
constexpr const char* kInstanceFile = "instance.lock";

std::string Failed(const char* call) { return std::string(call) + ": " + std::strerror(errno); }

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = Failed("open folder");
        return;
    }
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > giveUp)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    error_ = errno == EWOULDBLOCK
                 ? "another Upshot has held the data folder's lock for more than " +
                       std::to_string(kWaitMilliseconds / 1000) + " s"
                 : Failed("flock");
    ::close(fd);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool DataFolderLock::ClaimForThisRun(const std::string& folder) {
    static std::set<std::string> claimed;  // the marks stay open until the process ends
    if (folder.empty() || claimed.count(folder)) return true;  // no folder: nothing to share
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (std::filesystem::path(folder) / kInstanceFile).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        Log::Warningf("cannot mark {} as in use ({}): another Upshot on it would not be noticed",
                      folder, Failed("open"));
        return true;
    }
    claimed.insert(folder);
    const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (alone) {
        // Alone on the folder (and holding its writers off): a temporary file there is what a
        // write killed midway left behind.
        DataFolderLock writers(folder);
        const int stale = writers.held() ? Storage::RemoveStaleTemporaries(folder) : 0;
        if (stale > 0)
            Log::Infof("removed {} temporary file(s) left in {} by writes that were cut off", stale,
                       folder);
    }
    ::flock(fd, LOCK_SH);  // from now on, every later game finds this one
    if (!alone)
        Log::Warningf(
            "another Upshot is running on {}: both play on, and the higher best score is the one "
            "kept",
            folder);
    return alone;
}

}  // namespace upshot
