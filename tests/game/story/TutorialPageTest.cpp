#include "StoryFixture.h"

#include "platform/anim/Animator.h"
#include "story/TextWnd.h"

namespace upshot {
namespace {

// The text window as the level flow leaves it, over the first scene: the next level from
// Level_EnterGame is the start scene, which every test here can load.
struct TutorialPageTest : StoryFixture {
    void SetUp() override {
        StoryFixture::SetUp();
        text = ui()->OpenView<TextWnd>();
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->texts.size(), 3u);  // one page per level that ends with a page
        ReadyLauncher();
    }
    /// A launch control for the scene now (the first scene has none); its first frame forgets
    /// any press, so it runs first.
    void ReadyLauncher() {
        PlayerControlMgr::Create();
        Step();
    }
    /// A press on the launch control; a level the page moved on from has none to press.
    void Press(bool down) {
        if (PlayerControlMgr* control = PlayerControlMgr::IfPresent()) control->isPressing = down;
    }
    GameObject* Page(int index) { return text->texts[static_cast<size_t>(index)].get(); }
    Level NextAfter(Level level) { return static_cast<Level>(static_cast<int>(level) + 1); }

    TextWnd* text = nullptr;
};

TEST_F(TutorialPageTest, PageReadsForTwoRealSecondsAtAnySpeedThenThePressMovesOn) {
    for (float scale : {1.0f, 0.06f, 0.0f}) {
        SCOPED_TRACE(scale);
        ReadyLauncher();
        TimeMgr::Instance()->SetTime(scale);
        const Level before = flow()->currentLevel;
        text->textIndex = 0;
        text->ShowText();
        ASSERT_TRUE(Page(0)->activeSelf());
        StepEighths(16);  // exactly 2 s: not more than the reading time yet
        EXPECT_TRUE(text->isStart);
        EXPECT_TRUE(Page(0)->GetComponent<Animator>()->IsInState("Show"));
        StepEighths(1);
        EXPECT_FALSE(text->isStart);
        EXPECT_EQ(text->time, 0);
        StepEighths(8);  // no press yet: the page waits
        EXPECT_EQ(flow()->currentLevel, before);
        EXPECT_EQ(text->textIndex, 0);

        Press(true);
        StepEighths(1);
        EXPECT_EQ(flow()->currentLevel, NextAfter(before));
        EXPECT_EQ(text->textIndex, 1);
        EXPECT_FALSE(Page(0)->activeSelf())
            << "the page goes with its level, not over the next one's first frames";
        Press(false);
        StepEighths(8);
        EXPECT_EQ(flow()->currentLevel, NextAfter(before));  // one press, one level
        flow()->currentLevel = Level::Level_EnterGame;
    }
}

TEST_F(TutorialPageTest, APressAlreadyHeldMovesOnInTheFrameTheReadingEnds) {
    text->ShowText();
    StepEighths(8);
    Press(true);
    StepEighths(8);
    EXPECT_EQ(flow()->currentLevel, Level::Level_EnterGame);  // reading time first
    StepEighths(1);
    EXPECT_EQ(flow()->currentLevel, Level::Level_Start);
    EXPECT_EQ(text->textIndex, 1);
}

TEST_F(TutorialPageTest, AnIndexPastThePagesShowsNothing) {
    Page(0)->SetActive(true);
    text->textIndex = static_cast<int>(text->texts.size());
    text->ShowText();
    EXPECT_FALSE(text->isStart);
    for (auto& page : text->texts) EXPECT_FALSE(page->activeSelf());
    StepEighths(24);
    EXPECT_EQ(flow()->currentLevel, Level::Level_EnterGame);
}

// Pages past the fourth show but wait for no press: the story has no level after them.
TEST_F(TutorialPageTest, OnlyTheFirstFourPagesWaitForAPress) {
    for (int i = 0; i < 2; ++i) {
        GameObject* extra = GameObject::Create("Extra", text->transform());
        extra->SetActive(false);
        text->texts.push_back(extra);
    }
    struct Row {
        int index;
        bool waits;
    };
    for (Row row : {Row{3, true}, Row{4, false}}) {
        SCOPED_TRACE(row.index);
        ReadyLauncher();
        flow()->currentLevel = Level::Level_EnterGame;
        text->textIndex = row.index;
        text->ShowText();
        EXPECT_TRUE(Page(row.index)->activeSelf());
        Press(true);
        StepEighths(EighthsPast(2));
        Press(false);
        EXPECT_EQ(flow()->currentLevel, row.waits ? Level::Level_Start : Level::Level_EnterGame);
        EXPECT_EQ(text->textIndex, row.waits ? row.index + 1 : row.index);
        EXPECT_EQ(Page(row.index)->activeSelf(), !row.waits)
            << "a page that moved on went with its level";
        Step();
    }
}

}  // namespace
}  // namespace upshot
