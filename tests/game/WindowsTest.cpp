/*
 * Plays the in-game windows through clicks, keys and focus changes, then reads back what the
 * player would notice. The fixture first enters endless mode, so a test begins inside the level
 * with the pause window's script at hand. One pause shows up in several places, namely the window,
 * the time scale and the player's control, and the tests check that these agree. Queued keys and
 * scene changes need frames to take effect, so a Step stands between such an action and its check.
 */
#include "GameFixture.h"

#include "core/TimeMgr.h"
#include "platform/scene/Application.h"
#include "player/PlayerBall.h"
#include "player/PlayerControlMgr.h"
#include "story/TextWnd.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/SmallWindows.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {

const std::string kMenu = "Game/Canvas/PauseAndContinueWnd";

struct WindowsTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        Click(
            "Game/Canvas/StartWnd/BG/Buttons/Start");  // the start window goes, endless mode comes
        // At the 144 frames a second used for timing here, 150 frames are a little over a second,
        // enough for the start window to leave and the level to load.
        Step(150);
        menu = UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>();
        ASSERT_NE(menu, nullptr);
    }
    // Counts over everything played so far, so callers compare it with an earlier count. Each
    // matching play adds 1, since the condition converts to 0 or 1.
    int UiSounds() const {
        int n = 0;
        for (const auto& play : audio->Plays()) n += play.oneShot && play.clip == "UI";
        return n;
    }
    // A child under a hidden parent counts as hidden. The path must exist below the menu.
    bool Shown(const std::string& child) {
        return world->FindByPath(kMenu + "/" + child)->activeInHierarchy();
    }
    PauseAndContinueWnd* menu = nullptr;
};

TEST_F(WindowsTest, PauseAndContinueFollowTheMenuTable) {
    struct Row {
        const char* button;
        bool paused;
        float timeScale;
        bool canControl;
    };
    // The rows share one menu and run in order. Pause has to precede Continue and Restart, because
    // those buttons show only while paused.
    const std::vector<Row> rows = {{"Pause", true, 0, false},
                                   {"Continue", false, 1, true},
                                   {"Pause", true, 0, false},
                                   {"Restart", false, 1, true}};
    int sounds = UiSounds();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        Click(kMenu + "/" + row.button);
        Step();
        EXPECT_EQ(menu->Paused, row.paused);
        EXPECT_FLOAT_EQ(Time::timeScale(), row.timeScale);
        EXPECT_EQ(PlayerControlMgr::Instance()->canControl, row.canControl);
        EXPECT_EQ(Shown("BlackBoard"), row.paused);
        EXPECT_EQ(Shown("Continue"), row.paused);
        EXPECT_EQ(Shown("HardMode"), row.paused);
        EXPECT_EQ(Shown("Restart"), row.paused);
        EXPECT_EQ(Shown("Home"), row.paused);
        EXPECT_EQ(Shown("Pause/PlayIcon"), row.paused)
            << "the pause button shows what pressing it does";
        EXPECT_EQ(Shown("Pause/PauseIcon"), !row.paused);
        // The expected total grows by exactly one a row, so a click that played the sound twice
        // would fail as well.
        EXPECT_EQ(UiSounds(), ++sounds);  // every click also plays "UI"
    }
    EXPECT_EQ(world->sceneName(), "Level_Infinite");
}

TEST_F(WindowsTest, BackHomeLeavesThePausedLevelForTheStartWindow) {
    Click(kMenu + "/Pause");
    Click(kMenu + "/Home");
    Step(3);
    EXPECT_EQ(world->sceneName(), "Level_Start");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The script fetched in SetUp is read after the scene has changed, so the test relies on this
    // window outliving the level.
    EXPECT_FALSE(menu->Paused);
    GameObject* start = world->FindByPath("Game/Canvas/StartWnd");
    EXPECT_TRUE(start && start->activeInHierarchy()) << "the start window is back";
    Click("Game/Canvas/StartWnd/BG/Buttons/Start");
    Step(150);
    EXPECT_EQ(world->sceneName(), "Level_Infinite") << "and leads into a new run";
}

TEST_F(WindowsTest, HardModeFlipsItsFlagSpriteAndTheBall) {
    GameObject* ball = GameObject::FindWithTag("Player");
    // Uses the level's ball if there is one, otherwise makes a bare one under the same tag, so the
    // test does not depend on the level having made it.
    if (!ball) {
        ball = GameObject::Create("Ball");
        ball->tag = "Player";
        ball->AddComponent<PlayerBall>();
    }
    auto* playerBall = ball->GetComponent<PlayerBall>();
    ASSERT_NE(playerBall, nullptr);
    // Starts from a known false, so the true below can only come from OnHardMode.
    playerBall->isHardModeSpeed = false;
    menu->OnHardMode();
    EXPECT_TRUE(menu->IsHardMode());
    EXPECT_TRUE(playerBall->isHardModeSpeed);
    auto* image = world->FindByPath(kMenu + "/HardMode")->GetComponent<Image>();
    // Sprite 1 is the look for on and sprite 0 the look for off.
    EXPECT_EQ(image->sprite, menu->hardModesprites[1]);
    EXPECT_EQ(menu->hardModeState->text, "开");
    EXPECT_TRUE(menu->hardModeBadge->activeSelf()) << "the HUD says so in play";
    menu->OnHardMode();
    EXPECT_FALSE(menu->IsHardMode());
    EXPECT_EQ(image->sprite, menu->hardModesprites[0]);
    EXPECT_EQ(menu->hardModeState->text, "关");
    EXPECT_FALSE(menu->hardModeBadge->activeSelf());
    EXPECT_TRUE(playerBall->isHardModeSpeed);  // turning it off leaves the current ball fast
}

TEST_F(WindowsTest, MenuModeSwapsThePauseAndSkipButtons) {
    menu->SwitchMenuMode(MenuType::CG);
    EXPECT_FALSE(Shown("Pause"));
    // Shown looks at the parents too, so ClipFrame itself must be active in this mode, not just
    // the button in it.
    EXPECT_TRUE(Shown("ClipFrame/Skip"));
    menu->SwitchMenuMode(MenuType::level);
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_FALSE(Shown("ClipFrame/Skip"));
}

TEST_F(WindowsTest, FrameRateSwitchTogglesRateAndPhysicsStep) {
    // Rate and physics step change as a pair: 144 frames with 0.005 s, which is 200 steps a
    // second, or 60 frames with 0.02 s, which is 50. The starting pair is checked because the
    // button toggles.
    EXPECT_EQ(Time::targetFrameRate(), 144);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);
    Click(kMenu + "/Pause");  // the switch is in the pause menu
    Click(kMenu + "/FrameRate");
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(world->FindByPath(kMenu + "/FrameRate/Label")->GetComponent<Text>()->text,
              "高帧率: 关");
    Click(kMenu + "/FrameRate");
    EXPECT_EQ(Time::targetFrameRate(), 144);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);
    EXPECT_EQ(world->FindByPath(kMenu + "/FrameRate/Label")->GetComponent<Text>()->text,
              "高帧率: 开");
}

TEST_F(WindowsTest, EscapeAndFocusLossPauseThroughThePauseEntry) {
    Input::QueueKey(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(menu->Paused);
    Input::QueueKey(KeyCode::Escape);
    Step(2);
    EXPECT_FALSE(menu->Paused);
    Application::SetFocused(false);
    Step();
    EXPECT_TRUE(menu->Paused);
    Application::SetFocused(true);
    // The menu is already paused here, so a focus loss handled as a toggle, the way Escape is,
    // would resume the game.
    Application::SetFocused(false);  // losing focus again never un-pauses
    Step();
    EXPECT_TRUE(menu->Paused);
    // The focus flag belongs to Application rather than to this fixture, so it is set back for
    // whatever runs next in the process.
    Application::SetFocused(true);
}

TEST_F(WindowsTest, ALevelBegunWithoutTheFocusStartsPaused) {
    // SetUp has already entered the level with the focus, so the test goes home to begin a second
    // one without it.
    menu->GoHome();
    Step(3);
    Click("Game/Canvas/StartWnd/BG/Buttons/Start");
    Application::SetFocused(false);  // switched away during the start window's leave
    Step(150);
    ASSERT_EQ(world->sceneName(), "Level_Infinite");
    menu = UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>();
    EXPECT_TRUE(menu->Paused);
    Application::SetFocused(true);
    Step();
    EXPECT_TRUE(menu->Paused) << "coming back leaves the choice to the player";
}

TEST_F(WindowsTest, WindowsAreMadeOnceShownAgainAndMadeAnewAfterDestroy) {
    UIMgr* ui = UIMgr::Instance();
    GameObject* first = ui->windowObjects["PauseAndContinueWnd"].get();
    ui->OpenView<PauseAndContinueWnd>();
    EXPECT_EQ(ui->windowObjects["PauseAndContinueWnd"].get(), first);
    ui->CloseView<TestWnd>();  // never opened: nothing happens, no error
    ui->CloseView<PauseAndContinueWnd>();
    // Closing only hides the window, so the object can still be read here. Destroying it is the
    // separate step below.
    EXPECT_FALSE(first->activeSelf());
    ui->DestroyUI<PauseAndContinueWnd>();
    Step();
    // count leaves the map alone, whereas operator[] would insert an empty entry under the missing
    // name.
    EXPECT_EQ(ui->windowObjects.count("PauseAndContinueWnd"), 0u);
    auto* fresh = ui->OpenView<PauseAndContinueWnd>();
    ASSERT_NE(fresh, nullptr);
    // After the destroy, first serves only as an address to compare and must not be read through.
    EXPECT_NE(fresh->gameObject(), first);
    EXPECT_FALSE(fresh->Paused);
}

}  // namespace
}  // namespace upshot

namespace upshot {
namespace {

TEST_F(WindowsTest, TutorialPageWaitsTwoRealSecondsThenThePressMovesOn) {
    auto* text = UIMgr::Instance()->GetUIScript<TextWnd>();
    ASSERT_NE(text, nullptr);
    text->textIndex = 0;
    text->ShowText();
    EXPECT_TRUE(text->isStart);
    EXPECT_TRUE(text->texts[0]->activeSelf());
    TimeMgr::Instance()->SlowTime();  // reading time is real time: slow motion changes nothing
    // Two seconds at 144 frames a second, plus two frames to spare. A wait counted in slowed game
    // time would still be running at this point.
    Step(2 * 144 + 2);
    EXPECT_FALSE(text->isStart);
    EXPECT_EQ(flow()->GetCurrentLevel(), Level::Level_Infinite);  // still waiting for a press
    PlayerControlMgr::Instance()->isPressing = true;
    Step(2);
    // The press moves the flow to the level one above in the enum's order, so inserting a value
    // there changes what this expects. The casts allow the addition.
    EXPECT_EQ(static_cast<int>(flow()->GetCurrentLevel()),
              static_cast<int>(Level::Level_Infinite) + 1);
    EXPECT_EQ(text->textIndex, 1);
    // An index equal to the number of pages is one past the last, which ShowText must accept
    // without reading a page.
    text->textIndex = static_cast<int>(text->texts.size());
    text->ShowText();  // past the last page: every page hidden, none shown
    EXPECT_FALSE(text->isStart);
    for (auto& page : text->texts) EXPECT_FALSE(page->activeSelf());
}

}  // namespace
}  // namespace upshot
