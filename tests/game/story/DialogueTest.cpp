/*
 * Tests the story's dialogue window and the object that ends the dialogue at the top of the last
 * level. ShowDialogue turns the pages one by one; once the ball is above the summit, the
 * DialogueEnd object turns the remaining pages itself, then locks the launches, hides the window
 * and starts the closing clip. Time is stepped in exact eighths of a second, so a reading pause
 * ends on a known frame.
 */
#include "StoryFixture.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneLoader.h"
#include "player/CameraFollow.h"
#include "story/DialogueEnd.h"
#include "story/DialogueWnd.h"

namespace upshot {
namespace {

// Returns the index of the active page, or -1 if none is showing, and fails the test if two are
// active at once.
int ShownPage(const DialogueWnd& dialogue) {
    int shown = -1;
    for (size_t i = 0; i < dialogue.dialogues.size(); ++i)
        if (dialogue.dialogues[i]->activeSelf()) {
            EXPECT_EQ(shown, -1) << "two pages at once";
            shown = static_cast<int>(i);
        }
    return shown;
}

using DialogueWndTest = StoryFixture;

TEST_F(DialogueWndTest, OnePagePerGlideUntilTheyRunOutThenTheLastStays) {
    auto* dialogue = ui()->OpenView<DialogueWnd>();
    ASSERT_NE(dialogue, nullptr);
    ASSERT_EQ(dialogue->dialogues.size(), 4u);  // Level_4 is about four glides tall
    EXPECT_EQ(ShownPage(*dialogue), -1);
    for (int glide = 1; glide <= 6; ++glide) {
        SCOPED_TRACE(glide);
        dialogue->ShowDialogue();
        Step();
        // dialogueIndex counts the pages shown, so it is one more than the page's index: glide 3
        // shows page 2 and leaves 3, while glides 5 and 6 stay on page 3 with 4.
        const int page = std::min(glide, 4) - 1;
        EXPECT_EQ(ShownPage(*dialogue), page);
        EXPECT_EQ(dialogue->dialogueIndex, page + 1);
        EXPECT_FALSE(
            dialogue->dialogues[static_cast<size_t>(page)]->GetComponent<Animator>()->IsInState(
                "Idle"));
    }
    ui()->CloseView<DialogueWnd>();
    ui()->OpenView<DialogueWnd>();
    EXPECT_EQ(dialogue->dialogueIndex, 0);  // every open starts at the first page
}

// The top of Level_4 built in code: the ball, the camera follow that watches it and the
// template the level places to end the dialogue.
struct DialogueEndTest : StoryFixture {
    void SetUp() override {
        StoryFixture::SetUp();
        menu();  // every level has the pause menu open
        flow()->currentLevel = Level::Level_4;
        ball = GameObject::Create("Ball");
        // The tags are set before the first frame, in which the ball is looked up.
        ball->tag = "Player";
        GameObject* rig = GameObject::Create("Rig");
        rig->tag = "CameraController";
        follow = rig->AddComponent<CameraFollow>();
        PlayerControlMgr::Create();
        end = PlaceDialogueEnd();
        Step();  // first frames: heights, the ball found, the dialogue window opened
        dialogue = ui()->GetUIScript<DialogueWnd>();
        ASSERT_NE(dialogue, nullptr);
        // This is the summit height the tests rely on: 48.5 and 50 count as above it.
        ASSERT_FLOAT_EQ(follow->ballHighest, 48.4f);
    }
    DialogueEnd* PlaceDialogueEnd() {
        GameObject* original = Templates::Get("Res/Story/DialogueEnd");
        EXPECT_NE(original, nullptr);
        return original ? Instantiate(original)->GetComponent<DialogueEnd>() : nullptr;
    }
    void PlaceBall(float y) { ball->transform()->SetPosition({0, y, 0}); }
    bool Launches() { return PlayerControlMgr::Instance()->canControl; }
    // The division drops any fraction of a frame; a reading time of 2 s would give 16 frames.
    int ReadingFrames() const { return static_cast<int>(end->readingTime / kEighth); }

    GameObject* ball = nullptr;
    CameraFollow* follow = nullptr;
    DialogueEnd* end = nullptr;
    DialogueWnd* dialogue = nullptr;
};

TEST_F(DialogueEndTest, BelowTheSummitTheEndWaitsThenAtTheSummitTheClosingClipStarts) {
    for (int glide = 0; glide < 4; ++glide) {
        dialogue->ShowDialogue();
        // Twice the reading pause passes after each page, yet the index ends at 4 from these four
        // calls alone, with the guide turning nothing below the summit.
        StepEighths(2 * ReadingFrames());
    }
    StepEighths(40);
    EXPECT_EQ(dialogue->dialogueIndex, 4);
    EXPECT_FALSE(end->isEnded);
    EXPECT_TRUE(Launches());  // never stranded below the top without launches
    EXPECT_FALSE(follow->dialogueEnd);

    // The last page has long been read, so one frame above the summit is enough to end the
    // dialogue.
    PlaceBall(48.5f);
    Step();
    EXPECT_TRUE(end->isEnded);
    EXPECT_FALSE(Launches());
    EXPECT_TRUE(follow->dialogueEnd);
    EXPECT_FALSE(ui()->GetUIGameObject<DialogueWnd>()->activeSelf());  // the clip is not covered
    Step();
    EXPECT_TRUE(video()->isPlaying);
    EXPECT_EQ(video()->playingVideoIndex, 1);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicVolume, 0);
}

TEST_F(DialogueEndTest, AtTheSummitTheGuideReadsTheRestOneReadingPauseEachThenEndsOnce) {
    PlaceBall(50);
    // The first page is shown by hand; the loop then expects pages 2 to 4 from the guide alone.
    dialogue->ShowDialogue();
    for (int next = 2; next <= 4; ++next) {
        SCOPED_TRACE(next);
        // One frame short of the pause nothing may turn, and the next frame must turn exactly one
        // page.
        StepEighths(ReadingFrames() - 1);
        EXPECT_EQ(dialogue->dialogueIndex, next - 1);
        StepEighths(1);
        EXPECT_EQ(dialogue->dialogueIndex, next);
    }
    // The last page gets a full reading pause too before the end.
    StepEighths(ReadingFrames() - 1);
    EXPECT_FALSE(end->isEnded);
    EXPECT_TRUE(Launches());
    StepEighths(1);
    EXPECT_TRUE(end->isEnded);
    EXPECT_FALSE(Launches());

    // Launches are unlocked by hand so that a second run of the ending would show up by locking
    // them again.
    PlayerControlMgr::Instance()->canControl = true;
    StepEighths(2 * ReadingFrames());
    ASSERT_TRUE(video()->isPlaying)
        << "the closing clip ended: the level and its controls are gone";
    EXPECT_TRUE(Launches());  // the end-of-dialogue calls ran once
}

TEST_F(DialogueEndTest, ARestartedLevelBeginsWithNoPageShowing) {
    dialogue->ShowDialogue();
    dialogue->ShowDialogue();
    Step();
    ASSERT_EQ(ShownPage(*dialogue), 1);
    // Replacing the end object stands in for a level restart: the window stays as it was, with its
    // second page up, and the new object has to clear it.
    Destroy(end->gameObject());
    PlaceDialogueEnd();
    Step();
    EXPECT_EQ(ShownPage(*dialogue), -1);
}

}  // namespace
}  // namespace upshot
