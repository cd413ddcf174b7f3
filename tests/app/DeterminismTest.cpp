// The game is deterministic: the same seed and the same inputs give the same world state, frame
// for frame, also when the same process ran other games before (as when the start window plays
// the best run back). Its inputs here are the bot's, fed through the pointer queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "app/ReplayRun.h"
#include "app/RunRecording.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/WorldStateHash.h"

namespace upshot {
namespace {

/// The state hash every 500 frames of a bot's game of `frames` frames with that seed.
std::vector<uint64_t> BotGame(uint64_t seed, int frames) {
    NullAudioDevice::Install();
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = seed;
    options.dataDir = (std::filesystem::path(::testing::TempDir()) /
                       ("upshot-determinism-" + std::to_string(seed)))
                          .string();
    // The directory name depends only on the seed, so the second game with seed 5 would otherwise
    // start from whatever the first one saved and could differ for that reason alone.
    std::filesystem::remove_all(options.dataDir);
    GameHost host(options);
    host.world().Service<RenderSystem>().SetEnabled(false);
    EXPECT_TRUE(host.Start());
    AutoplayBot bot(host.world());
    std::vector<uint64_t> hashes;
    for (int i = 1; i <= frames; ++i) {
        // The bot queues its input before the frame that is to take it up.
        bot.Tick();
        host.Frame(1.0f / 144);
        // Counting from 1 puts the hashes after frames 500, 1000 and so on: 3000 frames give six.
        // Fewer than 500 would give none, and the caller's back() needs at least one.
        if (i % 500 == 0) hashes.push_back(WorldStateHash(host.world()));
    }
    return hashes;
}

TEST(DeterminismTest, TheSameSeedAndInputsGiveTheSameStateAfterEveryStretchOfFrames) {
    const auto first = BotGame(5, 3000);
    const auto second = BotGame(5, 3000);
    // The whole lists are compared, so a mismatch shows in which stretch of 500 frames the games
    // parted.
    EXPECT_EQ(first, second);
    const auto otherSeed = BotGame(6, 3000);
    // Without this, a hash that ignored the state would pass the comparison above.
    EXPECT_NE(first.back(), otherSeed.back());
}

// A page shows no quit buttons, and the buttons are part of the state: a page's run replays on the
// desktop because the recording says so, and the desktop's own buttons come back after it.
TEST(DeterminismTest, ARunFromAGameWithoutQuitButtonsReplaysToTheSameStateOnOneWithThem) {
    NullAudioDevice::Install();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "upshot-no-quit";
    std::filesystem::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = 5;
    options.dataDir = (dir / "data").string();
    options.record = (dir / "run.jsonl").string();
    // This setting belongs to the process and not to a host, so it is set before the game is made
    // and put back by hand afterwards.
    Application::SetQuitOffered(false);
    {
        GameHost host(options);
        host.world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(host.Start());
        AutoplayBot bot(host.world());
        for (int i = 0; i < 600; ++i) {
            bot.Tick();
            host.Frame(1.0f / 144);
        }
        ASSERT_TRUE(host.Finish());
    }
    Application::SetQuitOffered(true);
    // The options still name the file about to be replayed, so clearing record keeps the replay
    // from recording over it.
    options.record.clear();
    std::string error;
    {
        auto replay = ReplayRun::Open((dir / "run.jsonl").string(), options, error);
        ASSERT_NE(replay, nullptr) << error;
        replay->host().world().Service<RenderSystem>().SetEnabled(false);
        ASSERT_TRUE(replay->Start());
        while (!replay->done()) replay->PlayFrame();
        // While the replay lives, the recording's false overrules the true set above. The scope is
        // there so that the replay is destroyed before the next check, which expects true again.
        EXPECT_FALSE(Application::quitOffered());
        EXPECT_TRUE(replay->Finish()) << replay->difference();
    }
    EXPECT_TRUE(Application::quitOffered());
    std::filesystem::remove_all(dir);
}

TEST(RunRecordingTest, EveryKindOfRecordReadsBackAsWritten) {
    RunRecording r;
    // The values are given by position, so they must stay in the order of the header's fields.
    r.header = {"0.1",
                "00000000000000ab",
                42,
                {1080, 2400},
                std::string(R"({"playerPoint":12})"),
                std::string("{}"),
                3,
                250,
                RunRecording::PlayedBy::Bot,
                "2027-01-04",
                false,
                "zh"};
    // The first number of each entry is its frame, never decreasing. 1.0f / 3, 1.0f / 144 and
    // 0.0123f have no exact short decimal form, so they come back equal only if enough digits are
    // written. The death's hash is above 2^63 and would not survive a signed 64-bit integer or a
    // double.
    r.entries = {
        {0, RunRecording::Step{1.0f / 144}},
        {2, RunRecording::Pointer{PointerAction::Down, {540.25f, 700.5f}}},
        {2, RunRecording::Key{KeyCode::Escape, KeyAction::Tap}},
        {2, RunRecording::Key{KeyCode::Space, KeyAction::Down}},
        {3, RunRecording::Key{KeyCode::PadA, KeyAction::Up}},
        {3, RunRecording::Stick{{-0.5f, 1.0f / 3}}},
        {3, RunRecording::Focus{false}},
        {3, RunRecording::Screen{{1080, 1920}}},
        {4, RunRecording::Step{0.0123f}},
        {4, RunRecording::Pointer{PointerAction::Up, {1.0f / 3, 2}}},
        {4, RunRecording::Pointer{PointerAction::Move, {3, 4}, InputSource::Touch}},
        {4, RunRecording::Key{KeyCode::A, KeyAction::Tap, InputSource::Automation}},
        {4, RunRecording::Text{"Mei \u00e9\u6885"}},
        {4, RunRecording::Message{"board", R"({"state":"none","board":"daily"})"}},
        {4, RunRecording::Click{"Game/Canvas/StartWnd/BG/Buttons/Start"}},
        {5, RunRecording::Death{1, 0xfedcba9876543210ull}},
    };
    // Frames count from 0 and the last entry is at 5, so there are six.
    r.frames = 6;
    r.finalHash = 0x0123456789abcdefull;
    std::istringstream text(r.ToJsonLines());
    std::string error;
    const auto back = RunRecording::Parse(text, "run.jsonl", error);
    ASSERT_TRUE(back) << error;
    // Equal texts show that reading loses nothing that was written, but not that everything was
    // written; the checks on single fields below are for that.
    EXPECT_EQ(back->ToJsonLines(), r.ToJsonLines());
    EXPECT_EQ(back->header.save, r.header.save);
    EXPECT_EQ(back->header.settings, r.header.settings);
    EXPECT_EQ(back->header.screen, r.header.screen);
    EXPECT_EQ(back->header.score, 250);
    ASSERT_EQ(back->entries.size(), r.entries.size());
    EXPECT_EQ(std::get<RunRecording::Pointer>(back->entries[9].what).at,
              (Vector2{1.0f / 3, 2}));  // floats exact
    EXPECT_EQ(std::get<RunRecording::Step>(back->entries[8].what).dt, 0.0123f);
    EXPECT_EQ(std::get<RunRecording::Key>(back->entries[3].what).action, KeyAction::Down);
    EXPECT_EQ(std::get<RunRecording::Stick>(back->entries[5].what).at, (Vector2{-0.5f, 1.0f / 3}));
    EXPECT_EQ(back->deaths().size(), 1u);
    EXPECT_EQ(back->finalHash, r.finalHash);
    // Who played: the header's claim and each event's source come back as written.
    EXPECT_EQ(back->header.played, RunRecording::PlayedBy::Bot);
    EXPECT_EQ(back->header.day, "2027-01-04");
    EXPECT_EQ(back->header.quitOffered, false);
    EXPECT_EQ(back->header.language, "zh");
    EXPECT_EQ(std::get<RunRecording::Pointer>(back->entries[10].what).by, InputSource::Touch);
    // Worked out from the sources of the entries and not from the header: the header says Bot, but
    // the entries include a touch and an automated key, and the result is Automation.
    EXPECT_EQ(back->inputsPlayedBy(), RunRecording::PlayedBy::Automation);
    EXPECT_EQ(std::get<RunRecording::Text>(back->entries[12].what).text, "Mei \u00e9\u6885");
    EXPECT_EQ(std::get<RunRecording::Message>(back->entries[13].what).text,
              R"({"state":"none","board":"daily"})");
    // The click was made without naming a source, so this is the default.
    EXPECT_EQ(std::get<RunRecording::Click>(back->entries[14].what).by, InputSource::Automation);
}

}  // namespace
}  // namespace upshot
