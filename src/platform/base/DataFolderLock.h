#pragma once
// Two games may run on one data folder at once (two windows, a window and a headless run). Each
// read-compare-write of a file there is done while holding this lock (flock on the folder), so
// one writer at a time sees what the other wrote: the higher best score always stays.
//
// Separately, each game marks the folder as in use for as long as it runs, so a second one can
// say, once, that it shares the folder with another.
#include <string>

namespace upshot {

class DataFolderLock {
public:
    /// How long a writer waits for the other game to finish its write.
    static constexpr int kWaitMilliseconds = 5000;

    /// Takes the lock on `folder` (made if missing), waiting up to kWaitMilliseconds.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    /// Why it is not held.
    const std::string& error() const { return error_; }

    /// Marks `folder` as in use by this process until it exits; when another game uses it
    /// already, says so on one warning line (once per folder) and returns false. Alone, it
    /// removes the temporary files that killed writes left there.
    static bool ClaimForThisRun(const std::string& folder);

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace upshot
