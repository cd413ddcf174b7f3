/*
 * Checks how the game moves between scenes: out of the start window, into a level again, on a
 * reload, and when a scene is missing or broken. A test asks for a level through flow() or a
 * click, then steps frames, because the level number changes at once but the scene only in a later
 * frame. Results are read from the world's scene name, UIMgr's windows, the null audio device's
 * list of plays and the log. The log and the content root are static state that outlives a call,
 * so tests clear or count the log before the step they check.
 */
#include "GameFixture.h"

#include <filesystem>
#include <fstream>

#include "core/AudioMgr.h"
#include "core/TimeMgr.h"
#include "platform/ui/CanvasScaler.h"
#include "player/ControlRangeWnd.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {

const char* kStart = "Game/Canvas/StartWnd/BG/Buttons/Start";

// One-shot plays are left out, so a sound effect cannot be counted as a start of the music.
int MusicPlays(const NullAudioDevice& audio, const std::string& clip) {
    int n = 0;
    for (const auto& play : audio.Plays()) n += (!play.oneShot && play.clip == clip) ? 1 : 0;
    return n;
}

using LevelFlowTest = GameFixture;

TEST_F(LevelFlowTest, StartUpOpensTheStartWindowWithTheManagersInitialised) {
    EXPECT_NE(UIMgr::Instance()->windowObjects.count("StartWnd"), 0u);
    EXPECT_TRUE(world->FindByPath("Game/Canvas/StartWnd")->activeInHierarchy());
    EXPECT_EQ(flow()->GetCurrentLevel(), Level::Level_EnterGame);
    EXPECT_FLOAT_EQ(TimeMgr::Instance()->time, 1);
    auto* scaler = UIMgr::Instance()->Canvas->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));  // the screen, width first
    bool ready = false;
    // StartGame clears the log before it builds the world, so a match comes from this start. The
    // whole log is searched because the line need not be the last.
    for (const auto& line : Log::Lines()) ready = ready || line.text == "初始化完成";
    EXPECT_TRUE(ready);
}

TEST_F(LevelFlowTest, StartLeadsIntoEndlessModeOneRealSecondLaterEvenWhenPaused) {
    TimeMgr::Instance()->Paused();
    Click(kStart);
    Step(100);
    Click(kStart);  // a second click keeps the timer running from the first
    EXPECT_EQ(world->sceneName(), "Level_EnterGame");
    // Click steps one frame itself, so 1 + 100 + 1 + 44 = 146 frames of 1/144 s have passed since
    // the first click, just over a second. Had the second click restarted the timer, only 45
    // frames would count, about 0.31 s, and the level would not have changed yet.
    Step(44);
    EXPECT_EQ(flow()->GetCurrentLevel(), Level::Level_Infinite);
    Step();
    EXPECT_EQ(world->sceneName(), "Level_Infinite");
    UIMgr* ui = UIMgr::Instance();
    EXPECT_EQ(ui->windowObjects.count("StartWnd"), 0u);
    for (const char* wnd : {"EnergyTankWnd", "PauseAndContinueWnd", "TextWnd"}) {
        ASSERT_NE(ui->windowObjects.count(wnd), 0u) << wnd;
        EXPECT_TRUE(ui->windowObjects[wnd]->activeSelf()) << wnd;
    }
    EXPECT_FALSE(ui->windowObjects["ControlRangeWnd"]->activeSelf());
    EXPECT_EQ(ui->GetUIScript<ControlRangeWnd>()->clickTime, 1);  // opened and closed once
    EXPECT_EQ(MusicPlays(*audio, "Level_Infinite"), 1);
    EXPECT_EQ(EventSystem::current()->gameObject()->name, "EventSystem");
    EXPECT_EQ(EventSystem::current()->gameObject()->world()->sceneName(), "Level_Infinite");
}

TEST_F(LevelFlowTest, EnteringAndReloadingKeepOneCopyOfEachWindowAndTheMusic) {
    flow()->EnterLevel(Level::Level_Infinite);
    EXPECT_EQ(flow()->GetCurrentLevel(), Level::Level_Infinite);  // at once, before the switch
    Step();
    // Kept only to compare addresses: the same pointer after the second entry shows that the
    // window was not built anew.
    GameObject* tanks = UIMgr::Instance()->windowObjects["EnergyTankWnd"].get();
    flow()->EnterLevel(Level::Level_Infinite);
    Step();
    EXPECT_EQ(UIMgr::Instance()->windowObjects["EnergyTankWnd"].get(), tanks);
    EXPECT_EQ(MusicPlays(*audio, "Level_Infinite"), 2);
    flow()->ReloadScene();
    Step();
    EXPECT_EQ(MusicPlays(*audio, "Level_Infinite"), 2);  // a reload keeps the music going
    EXPECT_EQ(world->sceneName(), "Level_Infinite");
    EXPECT_EQ(audio->LoadCount("Res/Audio/Level_Infinite"), 1);  // loaded once, played twice
}

TEST_F(LevelFlowTest, MissingScenesAndThePastTheLastLevelAreRefused) {
    ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);  // a folder without the level scenes
    Log::Clear();
    flow()->EnterLevel(Level::Level_2);
    EXPECT_EQ(flow()->currentLevel, Level::Level_2);
    EXPECT_EQ(flow()->currentLevelName, "Level_2");
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back().text, "没有找到有效场景");
    Step();
    EXPECT_EQ(world->sceneName(), "Level_EnterGame");
    flow()->ReloadScene();  // asks for the missing scene again: refused
    Step();
    EXPECT_EQ(world->sceneName(), "Level_EnterGame");

    ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
    flow()->EnterLevel(Level::Level_Infinite);
    Step();
    flow()->NextLevel();
    // The number moves on even though no level has this value; the name is then empty, and the
    // reload below logs an error and leaves the scene alone.
    EXPECT_EQ(static_cast<int>(flow()->currentLevel), 7);
    EXPECT_FALSE(flow()->currentLevelName.has_value());
    const int errors = Log::ErrorCount();
    flow()->ReloadScene();
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    Step();
    EXPECT_EQ(world->sceneName(), "Level_Infinite");
}

TEST_F(LevelFlowTest, ALevelWhoseSceneIsBrokenTakesThePlayerBackToTheStartWindowWithAMessage) {
    // The game's content with the first level's scene cut short.
    const std::filesystem::path content = dataDir / "content";
    // The copy below creates its target folder but not that folder's missing parents, and SetUp
    // has removed dataDir.
    std::filesystem::create_directories(dataDir);
    std::filesystem::copy(UPSHOT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Opening the stream empties the copied file, and the temporary closes it at the end of the
    // statement, so the cut-off text is on disk before the level is entered.
    std::ofstream(content / "scenes" / "Level_1.json") << "{\"name\": \"Level_1\", \"objects\": [";
    ContentPaths::SetContentRoot(content.string());
    Log::Clear();
    flow()->EnterLevel(Level::Level_1);
    Step(3);
    EXPECT_EQ(world->sceneName(), "Level_Start");
    EXPECT_GE(Log::ErrorCount(), 1);
    auto* start = UIMgr::Instance()->GetUIScript<StartWnd>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->tipsText->text, "关卡 Level_1 无法载入，已回到开始界面");
}

}  // namespace
}  // namespace upshot
