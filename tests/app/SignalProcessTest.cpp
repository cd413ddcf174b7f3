// SIGTERM, SIGINT and SIGHUP end a headless run as a clean exit would: the recording is written
// complete, a replay's temporary folder is removed, and the exit code is 128 + the signal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/RunRecording.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

class SignalProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              (std::string("upshot-signal-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "tmp");
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the game with `args` (its temporary folder in dir/tmp), sends `signal` `seconds`
    /// after its data folder is marked in use (so its handlers are in place, however loaded the
    /// machine), and returns its exit code.
    int RunAndSignal(std::vector<std::string> args, int signal, double seconds) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", (dir / "tmp").c_str(), 1);
            std::vector<std::string> all = {UPSHOT_BINARY, "--headless", "--data-dir",
                                            (dir / "data").string()};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            freopen((dir / "out.txt").c_str(), "w", stdout);
            execv(argv[0], argv.data());
            _exit(127);
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!InUse() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    /// A data folder, the player's or a replay's, is marked in use.
    bool InUse() const {
        std::error_code ec;
        if (fs::exists(dir / "data" / "instance.lock", ec)) return true;
        for (const auto& entry : fs::directory_iterator(dir / "tmp", ec))
            if (fs::exists(entry.path() / "instance.lock", ec)) return true;
        return false;
    }
    fs::path dir;
};

TEST_F(SignalProcessTest, ARecordingRunEndedBySigtermWritesItsWholeRecording) {
    const std::string file = (dir / "run.jsonl").string();
    EXPECT_EQ(RunAndSignal({"--frames", "10000000", "--record", file}, SIGTERM, 0.5),
              128 + SIGTERM);
    std::string error;
    const std::optional<RunRecording> recording = RunRecording::Load(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_GT(recording->frames, 0);
}

TEST_F(SignalProcessTest, AReplayEndedBySigintOrSighupLeavesNoTemporaryFolder) {
    const std::string file = (dir / "run.jsonl").string();
    ASSERT_EQ(RunAndSignal({"--frames", "10000000", "--record", file}, SIGHUP, 0.3), 128 + SIGHUP);
    // The same recording made to last far longer than the replay is given to play.
    std::string error;
    std::optional<RunRecording> recording = RunRecording::Load(file, error);
    ASSERT_TRUE(recording) << error;
    recording->frames = 100'000'000;
    ASSERT_TRUE(recording->Save(file, error)) << error;
    fs::remove_all(dir / "data");  // the replay marks a folder of its own in dir/tmp
    EXPECT_EQ(RunAndSignal({"--replay", file}, SIGINT, 0.5), 128 + SIGINT);
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the replay's data folder is removed";
}

}  // namespace
}  // namespace upshot
