// The window's replay runs one main-loop frame per call, as a page's frame callback calls it:
// from the start window it simulates up to the marked run quickly, plays the rest at the pace
// it was recorded, and ends as the same run as recorded; a tap ends it early.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "app/RunRecording.h"
#include "app/WindowReplay.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/RenderSystem.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 300;
constexpr long kRunStart = 200;  // the last 100 frames (0.7 s) play at speed

class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("replay", 0, 0, 108, 192, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        NullAudioDevice::Install();
        // ctest runs each test in a process of its own, side by side: each has its own folder.
        dir_ =
            fs::path(::testing::TempDir()) / ("upshot-window-replay-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        fs::remove_all(dir_);
    }

    LaunchOptions Options() const {
        LaunchOptions options;
        options.width = 1080;
        options.height = 1920;
        options.dataDir = (dir_ / "data").string();
        return options;
    }

    /// A bot's session of kFrames frames, its best run marked from kRunStart.
    std::string Record() {
        LaunchOptions options = Options();
        options.headless = true;
        options.seed = 7;
        options.record = (dir_ / "run.jsonl").string();
        {
            GameHost host(options);
            host.world().Service<RenderSystem>().SetEnabled(false);
            EXPECT_TRUE(host.Start());
            AutoplayBot bot(host.world());
            for (int i = 0; i < kFrames; ++i) {
                bot.Tick();
                host.Frame(1.0f / 144);
            }
            EXPECT_TRUE(host.Finish());
        }
        std::string error;
        std::optional<RunRecording> recording = RunRecording::Load(options.record, error);
        EXPECT_TRUE(recording) << error;
        recording->header.runStart = kRunStart;
        EXPECT_TRUE(recording->Save(options.record, error)) << error;
        return options.record;
    }

    SDL_Window* window_ = nullptr;
    fs::path dir_;
};

TEST_F(WindowReplayTest, SkipsToTheMarkedRunThenPlaysItAtItsPaceFrameByFrameAsRecorded) {
    const std::string file = Record();
    std::unique_ptr<WindowReplay> replay = WindowReplay::Start(window_, Options(), file, true);
    ASSERT_NE(replay, nullptr);
    const auto began = std::chrono::steady_clock::now();
    int calls = 0;
    while (replay->Frame()) ++calls;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_TRUE(replay->matched());
    // Played, not raced: the marked run's recorded time at least, and control handed back often.
    EXPECT_GE(seconds, (kFrames - kRunStart) / 144.0);
    EXPECT_GT(calls, 10);
}

// A tap, Escape and a gamepad's B each end it: whatever the player holds, they can leave.
TEST_F(WindowReplayTest, ATapEscapeOrThePadsBEndsThePlaybackEarly) {
    SDL_Event tap{};
    tap.type = SDL_FINGERDOWN;
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event padB{};
    padB.type = SDL_CONTROLLERBUTTONDOWN;
    padB.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    for (const SDL_Event& stop : {tap, escape, padB}) {
        SCOPED_TRACE(stop.type);
        std::unique_ptr<WindowReplay> replay =
            WindowReplay::Start(window_, Options(), Record(), true);
        ASSERT_NE(replay, nullptr);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(replay->Frame());
        SDL_Event e = stop;
        SDL_PushEvent(&e);
        ASSERT_TRUE(replay->Frame());  // the last picture stays a moment
        e = stop;
        SDL_PushEvent(&e);
        EXPECT_FALSE(replay->Frame());
        EXPECT_FALSE(replay->matched());
    }
}

// The replay the start window's button plays is the player's: its state lines and verdict stay off
// stdout. One asked for with --replay still prints them.
TEST_F(WindowReplayTest, OnlyAReplayFromTheCommandLinePrintsItsLines) {
    const std::string file = Record();
    for (const bool lines : {false, true}) {
        SCOPED_TRACE(lines ? "--replay" : "the start window's button");
        LaunchOptions options = Options();
        options.runLines = lines;
        std::unique_ptr<WindowReplay> replay = WindowReplay::Start(window_, options, file, true);
        ASSERT_NE(replay, nullptr);
        ::testing::internal::CaptureStdout();
        while (replay->Frame()) {}
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(replay->matched());
        EXPECT_EQ(printed.find("replay: the same run as recorded") != std::string::npos, lines)
            << printed;
        if (!lines) {
            EXPECT_EQ(printed, "");
        }
    }
}

}  // namespace
}  // namespace upshot
