// Playing through the story: a level ends when the ball reaches its end height, its tutorial
// page is read, and the next press loads the next level; the last level ends with the closing
// clip and the start scene.
#include "StoryLevel.h"
#include "story/TextWnd.h"
#include "story/VideoMgr.h"
#include "ui/PauseAndContinueWnd.h"

namespace upshot {
namespace {

constexpr int kFramesPerSecond = 144;

struct StoryRunTest : StoryLevel {
    TextWnd* Text() { return UIMgr::Instance()->GetUIScript<TextWnd>(); }
    bool PageShowing(int index) {
        TextWnd* text = Text();
        return text && index < static_cast<int>(text->texts.size()) &&
               text->texts[index]->activeInHierarchy();
    }
    /// Reaches the end of a tutorial level, reads its page and presses on.
    void FinishTutorialLevel() {
        HoldBallAt(Follow()->ballHighest + 1);
        Step(2);
        Step(static_cast<int>(2.2f * kFramesPerSecond));
        Tap();
        Step(3);
    }
};

TEST_F(StoryRunTest, FirstLevelEndsWithItsPageAndOnlyAPressAfterTheReadingTimeMovesOn) {
    Enter(Level::Level_1);
    const int page = Text()->textIndex;
    HoldBallAt(Follow()->ballHighest + 1);
    Step(2);
    EXPECT_TRUE(PageShowing(page));
    EXPECT_FALSE(UIMgr::Instance()->GetUIGameObject<PauseAndContinueWnd>()->activeSelf())
        << "no pausing on the page";

    Tap();  // while the page is still being read
    Step(static_cast<int>(2.2f * kFramesPerSecond));
    EXPECT_EQ(flow()->currentLevel, Level::Level_1);

    Tap();
    Step(3);
    EXPECT_EQ(flow()->currentLevel, Level::Level_2);
    EXPECT_EQ(world->sceneName(), "Level_2");
    EXPECT_EQ(Text()->textIndex, page + 1);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(StoryRunTest, TheWholeStoryRunsFromTheStoryButtonBackToTheStartScene) {
    Click("Game/Canvas/StartWnd/BG/Buttons/Story");
    Step(2 * kFramesPerSecond);
    VideoMgr::Instance()->CloseCurrentVideo();  // skipping the opening clip is its end
    Step(3);
    ASSERT_EQ(world->sceneName(), "Level_1");

    for (const char* next : {"Level_2", "Level_3", "Level_4"}) {
        FinishTutorialLevel();
        ASSERT_EQ(world->sceneName(), next);
    }
    HoldBallAt(Follow()->ballHighest + 1);
    for (int frame = 0; frame < 90 * kFramesPerSecond && world->sceneName() != "Level_Start";
         ++frame)
        Step();
    EXPECT_EQ(world->sceneName(), "Level_Start");
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace upshot
