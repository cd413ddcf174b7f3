// The board screen in a recorded session: what the board said reaches the game as input, so the
// session replays to the same states without asking any board, the board's rows and where the
// keys took the focus among them included.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameHost.h"
#include "app/ReplayRun.h"
#include "core/Leaderboard.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 144;

LaunchOptions Headless(const fs::path& dir) {
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = 48;
    options.dataDir = (dir / "data").string();
    options.record = (dir / "run.jsonl").string();
    return options;
}

std::string BoardWithThreeRuns() {
    Leaderboard::Answer a;
    a.board = Leaderboard::kDaily;
    a.day = "2027-01-04";
    for (int i = 1; i <= 3; ++i)
        a.entries.push_back({i, "P" + std::to_string(i), 1000 - i, 40 + i, i == 2});
    a.you = a.entries[1];
    return a.ToText();
}

TEST(BoardScreenReplayTest, ASessionThatReadTheBoardReplaysToTheSameStatesWithoutOne) {
    NullAudioDevice::Install();
    const fs::path dir = fs::path(::testing::TempDir()) / "upshot-board-screen-replay";
    fs::remove_all(dir);
    const LaunchOptions options = Headless(dir);
    {
        GameHost host(options);
        host.world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(host.Start());
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) host.Frame(kStep);
        };
        const auto click = [&](const std::string& path) {
            GameObject* button = host.world().FindByPath(path);
            ASSERT_NE(button, nullptr) << path;
            ASSERT_EQ(EventSystem::ClickButton(button), "");
            host.NoteClick(*button);
        };
        frames(150);
        click("Game/Canvas/StartWnd/BG/Buttons/Board");
        frames(5);
        Input::QueueMessage(Leaderboard::kChannel, BoardWithThreeRuns());
        frames(2);
        GameObject* row = host.world().FindByPath("Game/Canvas/LeaderboardWnd/Card/Rows/Row3");
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->activeSelf()) << "the board's answer shows its runs";
        // With the rows there, the keys walk through their buttons: without them, elsewhere.
        for (KeyCode key : {KeyCode::Down, KeyCode::Up, KeyCode::Return}) {
            Input::QueueKey(key);
            frames(3);
        }
        frames(20);
        ASSERT_TRUE(host.Finish());  // the session ends on the board screen
    }
    std::string error;
    LaunchOptions replaying = options;
    replaying.record.clear();
    replaying.replay = options.record;
    auto replay = ReplayRun::Open(options.record, replaying, error);
    ASSERT_TRUE(replay) << error;
    replay->host().world().Service<RenderSystem>().SetEnabled(false);
    ASSERT_TRUE(replay->Start());
    while (!replay->done()) replay->PlayFrame();
    EXPECT_TRUE(replay->Finish()) << replay->difference();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace upshot
