#include "StoryFixture.h"

#include "platform/anim/Animator.h"
#include "platform/base/LateContent.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "story/StoryModeButton.h"
#include "ui/StartWnd.h"

namespace upshot {
namespace {

const char* kStory = "Game/Canvas/StartWnd/BG/Buttons/Story";
const char* kStart = "Game/Canvas/StartWnd/BG/Buttons/Start";
const char* kSkip = "Game/Canvas/PauseAndContinueWnd/ClipFrame/Skip";
const std::string kChoice = "Game/Canvas/StartWnd/StoryChoice";

struct StoryModeTest : StoryFixture {
    void SetUp() override {
        StoryFixture::SetUp();
        titlePlays = MusicPlays("Level_1");  // the first scene starts the title music
    }
    /// The opening clip is on: the start window has left, the pause menu offers the skip.
    void ExpectOpeningClip() {
        EXPECT_FALSE(Loaded("StartWnd"));
        EXPECT_TRUE(video()->isPlaying);
        EXPECT_EQ(video()->playingVideoIndex, 0);
        EXPECT_TRUE(Shown(kSkip));
        EXPECT_FALSE(Shown("Game/Canvas/PauseAndContinueWnd/Pause"));
        EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicVolume, 0);
        ASSERT_NE(EventSystem::current(), nullptr);  // the skip button still takes clicks
    }
    void ExpectFirstLevel() {
        EXPECT_FALSE(video()->isPlaying);
        EXPECT_EQ(flow()->currentLevel, Level::Level_1);
        EXPECT_EQ(world->sceneName(), "Level_1");
        EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicVolume, 1);
        EXPECT_EQ(MusicPlays("Level_1"), titlePlays + 1);
        EXPECT_FALSE(Shown(kSkip));
    }

    int titlePlays = 0;
};

TEST_F(StoryModeTest, StoryModeLeavesTheStartWindowOneRealSecondLaterAndPlaysTheOpeningClip) {
    TimeMgr::Instance()->Paused();  // the leave runs on real time
    Click(kStory);
    EXPECT_TRUE(world->FindByPath(kStory)->GetComponent<StoryModeButton>()->isPlaying);
    EXPECT_TRUE(ui()->GetUIScript<StartWnd>()->BGanimator->IsInState("Disappear"));
    EXPECT_FALSE(ui()->GetUIScript<StartWnd>()->isPlaying);  // not the way into endless mode
    StepEighths(4);
    Click(kStory);  // a second click keeps the first one's timer
    StepEighths(3);
    EXPECT_TRUE(Loaded("StartWnd"));
    StepEighths(1);
    ExpectOpeningClip();
    StepEighths(EighthsPast(VideoMgr::Instance()->videoPlayers[0]->length()) + 1);
    ExpectFirstLevel();
}

// A page shows the start window before the story's clips and music have downloaded.
TEST_F(StoryModeTest, StoryModeWaitsForTheStorysDownloadShowingHowFarItIs) {
    Text* tips = ui()->GetUIScript<StartWnd>()->tipsText.get();
    ASSERT_NE(tips, nullptr);
    const std::string tipsBefore = tips->text;
    LateContent::Report(LateContent::State::Arriving, 0.42f);
    Click(kStory);
    StepEighths(16);
    EXPECT_TRUE(Loaded("StartWnd"));
    EXPECT_EQ(tips->text, "正在下载故事内容… 42%");
    LateContent::Report(LateContent::State::Arriving, 0.9f);
    StepEighths(1);
    EXPECT_EQ(tips->text, "正在下载故事内容… 90%");
    LateContent::Report(LateContent::State::Here, 1);
    StepEighths(1);
    EXPECT_EQ(tips->text, tipsBefore);
    StepEighths(9);
    ExpectOpeningClip();
}

TEST_F(StoryModeTest, AFailedDownloadOfTheStorySaysSoAndStaysOnTheStartWindow) {
    LateContent::Report(LateContent::State::Failed, 0.3f);
    Click(kStory);
    StepEighths(16);
    LateContent::Report(LateContent::State::Here, 1);
    EXPECT_TRUE(Loaded("StartWnd"));
    EXPECT_EQ(ui()->GetUIScript<StartWnd>()->tipsText->text,
              "故事内容下载失败，请检查网络后刷新页面。");
}

// Music asked for while the page still downloads it waits, quietly; if it never comes, it says so.
TEST_F(StoryModeTest, MusicAskedForBeforeItArrivedWaitsForIt) {
    const auto errors = [] {
        int n = 0;
        for (const auto& line : Log::Lines()) n += line.level == LogLevel::Error;
        return n;
    };
    LateContent::Report(LateContent::State::Arriving, 0.1f);
    const int before = errors();
    AudioMgr::Instance()->SetMusic("Level_9");
    StepEighths(8);
    EXPECT_EQ(errors(), before) << "music on its way is no error";
    LateContent::Report(LateContent::State::Failed, 0.1f);
    StepEighths(1);
    EXPECT_GT(errors(), before) << "a music that never came says so";
    EXPECT_NE(Log::Lines().back().text.find("Level_9"), std::string::npos)
        << Log::Lines().back().text;
}

TEST_F(StoryModeTest, SkippingTheOpeningClipEntersTheFirstLevelOnce) {
    Click(kStory);
    StepEighths(EighthsPast(1));
    ExpectOpeningClip();
    Click(kSkip);
    Step();
    ExpectFirstLevel();
    StepEighths(EighthsPast(VideoMgr::Instance()->videoPlayers[0]->length()));
    EXPECT_EQ(MusicPlays("Level_1"),
              titlePlays + 1);  // the clip's own end does not enter the level again
}

// Whichever button is pressed first decides where the start window leads.
TEST_F(StoryModeTest, StartPressedFirstStillLeadsIntoEndlessMode) {
    Click(kStart);
    Click(kStory);
    StepEighths(EighthsPast(1) + 1);
    EXPECT_FALSE(video()->isPlaying);
    EXPECT_EQ(world->sceneName(), "Level_Infinite");
}

TEST_F(StoryModeTest, StoryModePressedFirstLocksTheStartButton) {
    Click(kStory);
    world->FindByPath(kStart)->GetComponent<Button>()->Click();
    EXPECT_FALSE(ui()->GetUIScript<StartWnd>()->isPlaying);
    StepEighths(EighthsPast(1) + 1);
    ExpectOpeningClip();
    EXPECT_EQ(flow()->currentLevel, Level::Level_EnterGame);
}

// After the closing clip the start scene is as at start-up: the story can be played again.
TEST_F(StoryModeTest, TheClosingClipReturnsToAStartSceneFromWhichTheStoryRunsAgain) {
    Click(kStory);
    StepEighths(EighthsPast(1));
    Click(kSkip);
    Step();
    ui()->OpenView<PauseAndContinueWnd>();
    flow()->currentLevel = Level::Level_4;
    video()->PlayVideo(1);
    Click(kSkip);
    Step();
    ASSERT_EQ(world->sceneName(), "Level_Start");
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicVolume, 1);  // the title music is back
    EXPECT_EQ(MusicPlays("Level_1"), titlePlays + 2);
    for (const char* window : {"EnergyTankWnd", "DialogueWnd", "PauseAndContinueWnd"})
        EXPECT_FALSE(Shown(std::string("Game/Canvas/") + window)) << window;
    ASSERT_TRUE(Shown(kStory));
    EXPECT_EQ(ui()->GetUIScript<StartWnd>()->BG->color, Color::White());

    Click("Game/Canvas/StartWnd/Credits");  // the credits take the first tap
    Step();
    Click(kStory);
    ASSERT_TRUE(Shown(kChoice));  // a finished story has nothing to go on to: every chapter is open
    EXPECT_FALSE(Shown(kChoice + "/Continue"));
    EXPECT_TRUE(world->FindByPath(kChoice + "/Chapter4")->GetComponent<Button>()->interactable);
    Click(kChoice + "/StartOver");
    StepEighths(EighthsPast(1));
    ExpectOpeningClip();
    EXPECT_FALSE(Shown("Game/Canvas/EnergyTankWnd"));
    Click(kSkip);
    Step();
    EXPECT_EQ(flow()->currentLevel, Level::Level_1);
}

struct StoryProgressTest : StoryModeTest {
    /// From the start window into the first level, through the opening clip.
    void IntoTheFirstLevel() {
        Click(kStory);
        StepEighths(EighthsPast(1));
        Click(kSkip);
        Step();
        ASSERT_EQ(world->sceneName(), "Level_1");
    }
    bool Open(int chapter) {
        return world->FindByPath(kChoice + "/Chapter" + std::to_string(chapter))
            ->GetComponent<Button>()
            ->interactable;
    }
    /// A choice on the story panel, and where the start window's leave ends.
    void Choose(const std::string& button) {
        Click(kChoice + "/" + button);
        EXPECT_FALSE(Shown(kChoice));
        StepEighths(EighthsPast(1) + 1);
    }
};

TEST_F(StoryProgressTest, AStoryLeftInTheSecondLevelGoesOnThereAfterARestart) {
    IntoTheFirstLevel();
    flow()->NextLevel();
    Step();
    Restart();
    EXPECT_EQ(Settings::Current().storyChapter, 2);
    const int secondLevelPlays = MusicPlays("Level_2");
    Click(kStory);
    ASSERT_TRUE(Shown(kChoice));
    EXPECT_TRUE(Loaded("StartWnd"));  // nothing leaves before the player has chosen
    EXPECT_EQ(world->FindByPath(kChoice + "/Continue/Chapter")->GetComponent<Text>()->text,
              "第二关");
    EXPECT_TRUE(Open(1));
    EXPECT_TRUE(Open(2));
    EXPECT_FALSE(Open(3));
    EXPECT_FALSE(Open(4));
    Choose("Continue");
    EXPECT_FALSE(Loaded("StartWnd"));
    EXPECT_FALSE(video()->isPlaying);
    EXPECT_EQ(flow()->currentLevel, Level::Level_2);
    EXPECT_EQ(world->sceneName(), "Level_2");
    EXPECT_EQ(MusicPlays("Level_2"), secondLevelPlays + 1);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicVolume, 1);
    EXPECT_TRUE(Shown("Game/Canvas/PauseAndContinueWnd/Pause"));
}

TEST_F(StoryProgressTest, AReturningPlayerMayPlayAReachedLevelAgainOrStartOverButNotSkipAhead) {
    Settings::Current().storyChapter = 3;
    ASSERT_TRUE(Settings::Save());
    Click(kStory);
    world->FindByPath(kChoice + "/Chapter4")
        ->GetComponent<Button>()
        ->Click();  // not reached yet: refused
    Step();
    EXPECT_TRUE(Shown(kChoice));
    Choose("Chapter1");
    EXPECT_EQ(world->sceneName(), "Level_1");
    EXPECT_EQ(Settings::Current().storyChapter, 3);  // going back keeps how far the player came

    Restart();
    Click(kStory);
    Choose("StartOver");
    ExpectOpeningClip();

    Restart();
    Click(kStory);
    Click(kChoice + "/Back");
    EXPECT_FALSE(Shown(kChoice));
    Click(kStory);
    Input::QueueKey(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Shown(kChoice));
    StepEighths(EighthsPast(1) + 1);
    EXPECT_TRUE(Loaded("StartWnd"));  // backing out leaves nothing under way
}

}  // namespace
}  // namespace upshot
