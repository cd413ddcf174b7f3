// Whole-file access against files that are not what they should be (links, devices, FIFOs,
// sockets, folders, huge sparse files), and two processes writing one file at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/DataFolderLock.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

// Tries whole-file reads and writes in a scratch folder made afresh for the running test. A test
// plants something awkward at the target path or beside it, calls Storage or DataFolderLock, and
// then checks the result, the error text and what the folder holds afterwards. The fixture's own
// Read and Write use plain streams, so the checks do not lean on the code they examine. The last
// test forks two writers and reads their file from the parent while they run.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              (std::string("upshot-storage-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(true);
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    /// A Unix socket bound at `path`; its descriptor (closed by the caller), or -1.
    static int BindSocket(const fs::path& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array, so a long scratch path cannot be bound. The comparison
        // is >= because strcpy also writes the terminating zero, which needs a byte of its own.
        if (fd < 0 || path.string().size() >= sizeof address.sun_path) return -1;
        std::strcpy(address.sun_path, path.c_str());
        return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
    }
    fs::path dir;
};

TEST_F(StorageTest, WhatIsNotARegularFileIsNeitherWrittenNorReplaced) {
    const fs::path victim = dir / "victim.txt";
    // One kind of thing to put at the target path, with the type it must still have after the
    // refused write.
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;  ///< false: this machine cannot make it here
        fs::file_type type;
        const char* word;  ///< how the refusal names it
    };
    // Declared before the cases because the socket's lambda stores its descriptor here by
    // reference. The loop closes it once the checks on that case are done.
    int socketFd = -1;
    const std::vector<Case> cases = {
        {"a link to a file",
         [&](const fs::path& p) {
             fs::create_symlink(victim, p);
             return true;
         },
         fs::file_type::symlink, "a symbolic link"},
        {"a dangling link",
         [&](const fs::path& p) {
             fs::create_symlink(dir / "nowhere", p);
             return true;
         },
         fs::file_type::symlink, "a symbolic link"},
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         fs::file_type::fifo, "a FIFO"},
        {"a socket", [&](const fs::path& p) { return (socketFd = BindSocket(p)) >= 0; },
         fs::file_type::socket, "a socket"},
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); },
         fs::file_type::directory, "a folder"},
        // The same device as /dev/full, made in the scratch folder (only root may).
        {"a device",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 7)) == 0; },
         fs::file_type::character, "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so that damage done through a link in one case does not also
        // fail the cases after it.
        Write(victim, "the player's own file");
        const fs::path target = dir / "PlayerData.sav";
        // Making a device needs privileges that an ordinary user lacks, and some file systems
        // refuse other kinds. Such a case is passed over with a note rather than failed.
        if (!c.make(target)) {
            std::printf("skipped: %s cannot be made here\n", c.what);
            continue;
        }
        std::string error;
        EXPECT_FALSE(Storage::WriteAllText(target.string(), "{\"playerPoint\":1}", error));
        EXPECT_NE(error.find(c.word), std::string::npos) << error;
        // symlink_status looks at the link itself. Following it would report a regular file for
        // the first case and nothing at all for the dangling one.
        EXPECT_EQ(fs::symlink_status(target).type(), c.type) << "left as it stood";
        EXPECT_EQ(Read(victim), "the player's own file") << "nothing written through a link";
        if (c.type != fs::file_type::symlink) {
            // A FIFO without a writer must not hang the reader; none of them is read as a file.
            EXPECT_FALSE(Storage::ReadAllText(target.string(), Storage::kSmallFileBytes, error));
            EXPECT_FALSE(error.empty());
        }
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(dir))
            left.push_back(entry.path().filename());
        // The two names are victim.txt and the target. For the dangling link this also shows that
        // the write did not create the file "nowhere".
        EXPECT_EQ(left.size(), 2u) << "no temporary file stays behind";
        // The exchange puts -1 back, so later cases do not close the same number again. Closing a
        // bound socket leaves its name in the folder, which is why the target is still removed
        // below.
        if (socketFd >= 0) ::close(std::exchange(socketFd, -1));
        fs::remove_all(target);
    }
}

TEST_F(StorageTest, ALinkAtTheOldTemporaryNameIsNotWrittenThrough) {
    const fs::path victim = dir / "victim.txt";
    Write(victim, "keep me");
    // A writer that opened this predictable name would follow the link and replace "keep me" with
    // the save.
    fs::create_symlink(victim, dir / "PlayerData.sav.tmp");
    EXPECT_TRUE(Storage::WriteAllText((dir / "PlayerData.sav").string(), "{\"playerPoint\":3}"));
    EXPECT_EQ(Read(dir / "PlayerData.sav"), "{\"playerPoint\":3}");
    EXPECT_EQ(Read(victim), "keep me");
}

TEST_F(StorageTest, TheFirstGameOnAFolderRemovesWhatKilledWritesLeftAndNothingElse) {
    // The first two names have the full pattern: a leading dot, the file's name, ".tmp-" and six
    // characters. The others each miss part of it: "short" has five characters, "notes.tmp-abcdef"
    // has no leading dot, and PlayerData.sav is the save itself.
    for (const char* name : {".PlayerData.sav.tmp-a1B2c3", ".settings.json.tmp-zzzzzz",
                             "PlayerData.sav", ".PlayerData.sav.tmp-short", "notes.tmp-abcdef"})
        Write(dir / name, "x");
    EXPECT_TRUE(DataFolderLock::ClaimForThisRun(dir.string()));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before the comparison. The expected
    // list is in byte order: the dot first, then capitals, then small letters. The lock's own
    // file, instance.lock, appears because of the claim.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".PlayerData.sav.tmp-short", "PlayerData.sav",
                                              "instance.lock", "notes.tmp-abcdef"}));
}

TEST_F(StorageTest, AFileLargerThanItsCapIsRefusedFromItsSizeAlone) {
    const fs::path huge = dir / "BestRun.jsonl";
    { std::ofstream(huge, std::ios::binary).close(); }
    fs::resize_file(huge, uintmax_t{1} << 30);  // sparse: a gigabyte that takes no disk
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(Storage::ReadAllText(huge.string(), Storage::kSmallFileBytes, error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
        << "not read to be refused";
    // 1 << 30 is 1073741824. The text also pins the cap at 65536 bytes, so changing
    // kSmallFileBytes means changing this line.
    EXPECT_NE(error.find("1073741824 bytes, more than the 65536"), std::string::npos) << error;
    // Truncates the sparse file and leaves exactly the cap's number of bytes, the largest size
    // that must still be read.
    Write(huge, std::string(Storage::kSmallFileBytes, 'x'));
    EXPECT_TRUE(Storage::ReadAllText(huge.string(), Storage::kSmallFileBytes, error))
        << "the cap itself is allowed: " << error;
}

// Two processes write ever higher numbers to one file, each reading it first under the folder's
// lock and writing the higher, while this one reads it: never empty, never lower, the highest last.
TEST_F(StorageTest, TwoProcessesSavingAtOnceKeepTheHigherNumberAndNeverAnEmptyFile) {
    const std::string file = (dir / "PlayerData.sav").string();
    constexpr int kSaves = 300;
    // Runs in a child process and does not return. With first 0 it offers 0, 2, up to 598, and
    // with first 1 it offers 1, 3, up to 599. It leaves through _exit, so the child neither goes
    // on with the test program nor runs the fixture's TearDown, which would delete the folder
    // under the others.
    auto writer = [&](int first) {
        for (int n = first; n < 2 * kSaves; n += 2) {
            // The lock has to span both the read and the write. Otherwise one child could read 10,
            // the other save 13, and the first then save max(12, 10) = 12, taking the number
            // backwards.
            DataFolderLock lock(dir.string());
            if (!lock.held()) _exit(2);
            std::string error;
            const std::optional<std::string> text =
                Storage::ReadAllText(file, Storage::kSmallFileBytes, error);
            // Before the first save there is no text to read, and -1 lets any n win.
            const int onDisk = text ? std::stoi(*text) : -1;
            if (!Storage::WriteAllText(file, std::to_string(std::max(n, onDisk)), error)) _exit(3);
        }
        _exit(0);
    };
    pid_t children[2];
    // fork returns 0 in the child, which goes into writer and stays there, so the second round of
    // the loop runs in the parent alone.
    for (int i = 0; i < 2; ++i)
        if ((children[i] = fork()) == 0) writer(i);
    // A status of -1 stays in place if a fork fails, so the checks for 0 below catch that as well
    // as a child's exit codes 2 and 3.
    int lowest = 0, readings = 0, status[2] = {-1, -1};
    bool sawEmptyOrLower = false;
    for (int live = 2; live > 0;) {
        std::string error;
        // The parent reads without taking the lock, so it depends on a save replacing the file in
        // one piece. A failed read, as before the first save, is not counted.
        if (const auto text = Storage::ReadAllText(file, Storage::kSmallFileBytes, error)) {
            // An empty file counts as -1, which is below the starting value of 0 and so is caught
            // even on the first reading.
            const int now = text->empty() ? -1 : std::stoi(*text);
            sawEmptyOrLower |= now < lowest;
            lowest = std::max(lowest, now);
            ++readings;
        }
        // Counted afresh on each pass. With WNOHANG, waitpid gives 0 while the child still runs.
        // Once it has been reaped its entry becomes 0, so it is not waited for twice.
        live = 0;
        for (int i = 0; i < 2; ++i)
            if (children[i] > 0 && waitpid(children[i], &status[i], WNOHANG) == 0)
                ++live;
            else
                children[i] = 0;
    }
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(status[1], 0);
    EXPECT_FALSE(sawEmptyOrLower) << "over " << readings << " readings";
    EXPECT_EQ(Read(file), std::to_string(2 * kSaves - 1));
    // The lock taken for each save must not leave a file of its own here either.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "PlayerData.sav") << entry.path() << " left behind";
}

}  // namespace
}  // namespace upshot
