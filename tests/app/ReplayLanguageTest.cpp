// A replay speaks the language its run was played in: a session that opened the settings panel
// (whose language row shows the system's language) replays to the same states on a machine that
// speaks another, as a board's verifier may.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameHost.h"
#include "app/ReplayRun.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

TEST(ReplayLanguageTest, ARunPlayedInChineseReplaysTheSameOnAnEnglishSystem) {
    NullAudioDevice::Install();
    const fs::path dir = fs::path(::testing::TempDir()) / "upshot-replay-language";
    fs::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = 48;
    options.dataDir = (dir / "data").string();
    options.record = (dir / "run.jsonl").string();
    setenv("LANGUAGE", "zh_CN", 1);
    {
        GameHost host(options);
        host.world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(host.Start());
        for (int i = 0; i < 150; ++i) host.Frame(1.0f / 144);
        GameObject* settings = host.world().FindByPath("Game/Canvas/StartWnd/Settings");
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(EventSystem::ClickButton(settings), "");
        host.NoteClick(*settings);
        for (int i = 0; i < 30; ++i) host.Frame(1.0f / 144);
        ASSERT_TRUE(host.Finish());  // ends with the panel showing "中文"
    }
    setenv("LANGUAGE", "en_GB", 1);
    LaunchOptions replaying = options;
    replaying.record.clear();
    replaying.replay = options.record;
    std::string error;
    auto replay = ReplayRun::Open(options.record, replaying, error);
    ASSERT_TRUE(replay) << error;
    replay->host().world().Service<RenderSystem>().SetEnabled(false);
    ASSERT_TRUE(replay->Start());
    while (!replay->done()) replay->PlayFrame();
    EXPECT_TRUE(replay->Finish()) << replay->difference();
    unsetenv("LANGUAGE");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace upshot
