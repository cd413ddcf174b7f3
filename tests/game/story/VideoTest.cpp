#include "StoryFixture.h"

#include "platform/base/Settings.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "platform/video/VideoPlayer.h"
#include "ui/StartWnd.h"

namespace upshot {

/// Asks for the closing clip every frame, as the camera follow does while the ball is at the top
/// of the last level (made after the clip manager, so it runs after it in each frame).
class ClosingClipRequest : public Component {
    UPSHOT_COMPONENT(ClosingClipRequest, Component)
protected:
    void Update() override { VideoMgr::Instance()->PlayVideo(1); }
};
UPSHOT_REFLECT(ClosingClipRequest) {}

namespace {

// Clip playback over the first scene, as the story reaches it: the pause menu open, the start
// window gone.
struct VideoTest : StoryFixture {
    void SetUp() override {
        StoryFixture::SetUp();
        menu();
        ui()->DestroyUI<StartWnd>();
        Step();
    }
    VideoPlayer* Player(int index) {
        return video()->videoPlayers[static_cast<size_t>(index)].get();
    }
    float Length(int index) { return Player(index)->length(); }
    bool SkipShown() { return Shown("Game/Canvas/PauseAndContinueWnd/ClipFrame/Skip"); }
    /// The closing clip's after-action has run: the start scene with a fresh start window.
    void ExpectBackAtTheStart() {
        EXPECT_FALSE(video()->isPlaying);
        EXPECT_EQ(video()->time, 0);
        EXPECT_EQ(flow()->currentLevel, Level::Level_Start);
        EXPECT_FALSE(Player(1)->gameObject()->activeSelf());
        EXPECT_FALSE(Loaded("PauseAndContinueWnd") &&
                     ui()->GetUIGameObject<PauseAndContinueWnd>()->activeSelf());
        auto* start = ui()->GetUIScript<StartWnd>();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->BG->color, Color::White());
    }
};

TEST_F(VideoTest, AClipEndsInTheFirstFramePastItsLengthInRealTimeAlsoWhilePaused) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        flow()->currentLevel = Level::Level_4;
        TimeMgr::Instance()->SetTime(scale);
        video()->PlayVideo(1);
        EXPECT_TRUE(Player(1)->gameObject()->activeSelf());
        EXPECT_TRUE(SkipShown());
        StepEighths(EighthsPast(Length(1)) - 1);
        EXPECT_TRUE(video()->isPlaying);
        EXPECT_EQ(flow()->currentLevel, Level::Level_4);
        StepEighths(1);
        ExpectBackAtTheStart();
        EXPECT_FALSE(SkipShown());
        Step();
        EXPECT_EQ(world->sceneName(), "Level_Start");
        menu();
    }
}

// The scene being left keeps asking for the clip until it is gone, also in the frame the clip
// ends or is skipped: the clip must neither start over nor return to the start a second time.
TEST_F(VideoTest, SkipAndNaturalEndRunTheSameAfterActionOnce) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        flow()->currentLevel = Level::Level_4;
        video()->PlayVideo(1);
        GameObject::Create("Top of the level")->AddComponent<ClosingClipRequest>();
        StepEighths(8);
        EXPECT_TRUE(video()->isPlaying);
        EXPECT_FLOAT_EQ(video()->time, 1);  // repeated requests keep the timer
        EXPECT_DOUBLE_EQ(Player(1)->time(), 1);
        if (skip) {
            ASSERT_EQ(EventSystem::ClickButton(
                          world->FindByPath("Game/Canvas/PauseAndContinueWnd/ClipFrame/Skip")),
                      "");
            Step();
        } else {
            StepEighths(EighthsPast(Length(1)) - 8);
        }
        ExpectBackAtTheStart();
        EXPECT_EQ(world->sceneName(), "Level_Start");
        GameObject* startScene = world->FindByPath("StartScene");
        StepEighths(EighthsPast(Length(1)) + 8);
        EXPECT_EQ(world->FindByPath("StartScene"), startScene);  // no second return to the start
        EXPECT_FALSE(video()->isPlaying);
        menu();
    }
}

TEST_F(VideoTest, AfterActionsOfOtherIndexesDoNothing) {
    video()->PlayVideo(1);
    for (int index : {-1, 2, 7}) video()->AfterTheEnd(index);
    EXPECT_TRUE(video()->isPlaying);
    EXPECT_EQ(flow()->currentLevel, Level::Level_EnterGame);
    Step();
    EXPECT_EQ(world->sceneName(), "Level_EnterGame");
}

TEST_F(VideoTest, SkipBeforeAnyClipEntersTheFirstLevel) {
    ASSERT_FALSE(SkipShown());
    video()->CloseCurrentVideo();
    EXPECT_EQ(flow()->currentLevel, Level::Level_1);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicVolume, 1);
    Step();
    EXPECT_EQ(world->sceneName(), "Level_1");
}

// The closing clip finishes the story: the start window opens on the credits, which a tap or
// their time closes, and the story button wears "故事完成" from then on, across a restart.
TEST_F(VideoTest, TheClosingClipEndsOnTheCreditsAndMarksTheStoryCompleteAcrossARestart) {
    const char* kCredits = "Game/Canvas/StartWnd/Credits";
    const char* kMark = "Game/Canvas/StartWnd/BG/Buttons/Story/Complete";
    ASSERT_FALSE(Settings::Current().storyComplete) << "a new player";
    enum class Close { Tap, Enter, Time };
    for (Close close : {Close::Tap, Close::Enter, Close::Time}) {
        SCOPED_TRACE(static_cast<int>(close));
        flow()->currentLevel = Level::Level_4;
        video()->PlayVideo(1);
        StepEighths(EighthsPast(Length(1)));
        ExpectBackAtTheStart();
        Step();
        EXPECT_TRUE(Shown(kCredits));
        EXPECT_TRUE(Shown(kMark));
        if (close == Close::Tap)
            Click(kCredits);
        else if (close == Close::Enter)  // the credits' own, not the Start button's beneath
            for (int press = 0; press < 2;
                 ++press) {  // the first shows the focus, the second presses
                Input::QueueKey(KeyCode::Return);
                Step();
            }
        else
            StepEighths(EighthsPast(ui()->GetUIScript<StartWnd>()->creditsLength));
        Step(2);
        EXPECT_FALSE(Shown(kCredits));
        EXPECT_TRUE(Shown(kMark));
        EXPECT_FALSE(ui()->GetUIScript<StartWnd>()->isPlaying)
            << "the press closed the credits only";
    }
    ui()->DestroyUI<StartWnd>();  // a restart: the settings file read afresh, a new start window
    Settings::Current() = SettingsValues{};
    Settings::Load();
    EXPECT_TRUE(Settings::Current().storyComplete);
    flow()->GoToStart();
    Step(2);
    EXPECT_TRUE(Shown(kMark));
    EXPECT_FALSE(Shown(kCredits)) << "the credits come only after the clip";
}

}  // namespace
}  // namespace upshot
