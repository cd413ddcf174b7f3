// The animator: transitions on bools, triggers and exit times, events, behaviours on exit and
// the tracks it writes (and gives back).
#include <gtest/gtest.h>

#include "AnimProbe.h"
#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace upshot {
namespace {

constexpr float kStep = 0.05f;

/// A "Door" animator on an object at (5, 5) with a coloured child "Panel".
struct AnimatorTest : ::testing::Test {
    void SetUp() override {
        Log::Clear();
        ContentPaths::SetContentRoot(UPSHOT_TEST_ANIM_CONTENT);
        AnimatorControllerLibrary::ClearCache();
        ExitRecorder::Exits().clear();
        GameObject* door = GameObject::Create("Door");
        door->transform()->SetLocalPosition({5, 5, 0});
        probe = door->AddComponent<AnimProbe>();
        panel = GameObject::Create("Panel", door->transform())->AddComponent<AnimProbe>();
        animator = door->AddComponent<Animator>();
        animator->controller = "Door";
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kStep);
    }
    Vector3 position() const { return probe->transform()->localPosition(); }

    World world;
    AnimProbe* probe = nullptr;
    AnimProbe* panel = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_TRUE(animator->hasController());
    EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTestsIt) {
    animator->SetTrigger("knock");
    animator->SetTrigger("knock");  // set twice, still one transition
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Knock");
    Run(6);  // past the end of Knock and back
    EXPECT_EQ(animator->currentStateName(), "Closed");
    Run(4);
    EXPECT_EQ(animator->currentStateName(), "Closed");

    animator->SetTrigger("knock");
    animator->ResetTrigger("knock");
    Run(2);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, BoolsSwitchStatesBothWays) {
    animator->SetBool("open", true);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_TRUE(animator->GetBool("open"));
    Run(3);
    EXPECT_EQ(animator->currentStateName(), "Open");  // a bool is not consumed
    animator->SetBool("open", false);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForItsShareOfTheState) {
    animator->SetTrigger("knock");
    Run(4);  // 0.2 s into the 0.2 s state
    EXPECT_EQ(animator->currentStateName(), "Knock");
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4f);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, EventsCallTheObjectsMethodsAtTheirTime) {
    animator->SetTrigger("knock");
    Run(1);  // 0.05 s
    EXPECT_EQ(probe->pings, 0);
    Run(1);  // 0.1 s: the event's time
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(panel->pings, 0);  // only the animator's own object
    Run(4);
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(AnimatorTest, ALoopingStateCallsItsEventsOncePerRound) {
    animator->Play("Swing");
    Run(1);  // the event at 0 fires on entry
    EXPECT_EQ(probe->pings, 1);
    Run(10);  // 0.55 s: second round began at 0.5
    EXPECT_EQ(probe->pings, 2);
    EXPECT_NEAR(animator->normalizedTime(), 1.1f, 1e-4f);
    animator->Play("Swing");  // already playing: goes on
    Run(10);
    EXPECT_EQ(probe->pings, 3);
}

TEST_F(AnimatorTest, BehavioursRunWhenTheirStateIsLeft) {
    animator->SetTrigger("knock");
    Run(3);
    EXPECT_TRUE(ExitRecorder::Exits().empty());
    Run(3);
    ASSERT_EQ(ExitRecorder::Exits().size(), 1u);
    EXPECT_EQ(ExitRecorder::Exits()[0], "Door:Closed");
}

TEST_F(AnimatorTest, DisableGameObjectHidesTheObjectWhenItsStateEnds) {
    probe->color = {1, 1, 1, 0.8f};
    animator->Play("Fade");
    Run(5);                                    // 0.25 s of 0.5
    EXPECT_NEAR(probe->color.a, 0.4f, 1e-4f);  // resting alpha times the key
    EXPECT_NEAR(panel->color.a, 0.5f, 1e-4f);
    Run(6);
    EXPECT_FALSE(probe->gameObject()->activeSelf());
    EXPECT_NEAR(probe->color.a, 0.8f, 1e-6f);  // given back
    EXPECT_EQ(panel->color.a, 1);
}

TEST_F(AnimatorTest, TracksWriteOverTheStateAndGiveThePropertiesBack) {
    animator->SetBool("open", true);
    Run(10);  // 0.5 s of 1
    EXPECT_NEAR(panel->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(position().x, 6, 1e-4f);       // rest 5 plus the offset
    probe->transform()->Translate({0, 3, 0});  // moved by other code meanwhile
    animator->SetBool("open", false);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_EQ(panel->color.a, 1);
    EXPECT_NEAR(position().x, 5, 1e-4f);
    EXPECT_NEAR(position().y, 8, 1e-4f);  // that move stays
}

// Slow ambient motion at a few steps a second: between two steps the tracks write the same value.
TEST_F(AnimatorTest, ASampleRateMovesTheTracksOnlyThatOftenASecond) {
    animator->sampleRate = 4;  // a step every 0.25 s, five frames of 0.05 s
    animator->SetBool("open", true);
    Run(2);  // into Open by 0.05 s
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {  // 0.5 s: two steps, where every frame would make ten values
        Run(1);
        if (seen.empty() || seen.back() != panel->color.a) seen.push_back(panel->color.a);
    }
    EXPECT_LE(seen.size(), 3u);
    EXPECT_LT(seen.back(), seen.front()) << "the steps still go where the track goes";
}

// Reduced motion: a window's pop and bob stay between where they start and end, its fade as
// written; an object of the field still plays as written, so play does not change.
TEST_F(AnimatorTest, GentleWindowsMoveOnlyBetweenTheirEnds) {
    GameObject* card = GameObject::Create("Card", RectTransform::StaticType());
    AnimProbe* cardProbe = card->AddComponent<AnimProbe>();
    card->AddComponent<Animator>()->controller = "Pop";
    GameObject* piece = GameObject::Create("Piece");
    AnimProbe* pieceProbe = piece->AddComponent<AnimProbe>();
    piece->AddComponent<Animator>()->controller = "Pop";
    Animator::SetGentle(true);
    Run(11);  // 0.55 s of 1: the written pop is past its end size, the bob near its top
    Animator::SetGentle(false);
    EXPECT_LE(card->transform()->localScale().x, 1.0f);
    EXPECT_GT(card->transform()->localScale().x, 0.5f);
    EXPECT_EQ(card->transform()->localPosition().y, 0.0f);
    EXPECT_GT(piece->transform()->localScale().x, 1.1f);
    EXPECT_GT(piece->transform()->localPosition().y, 20.0f);
    EXPECT_EQ(cardProbe->color.a, pieceProbe->color.a);
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheDefaults) {
    animator->SetBool("open", true);
    Run(4);
    probe->gameObject()->SetActive(false);
    EXPECT_NEAR(position().x, 5, 1e-4f);
    EXPECT_EQ(panel->color.a, 1);
    probe->gameObject()->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(AnimatorTest, MissingControllerIsOneErrorAndTheAnimatorDoesNothing) {
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    animator->controller = "Nope";
    other->controller = "Nope";
    animator->SetTrigger("knock");
    animator->Play("Open");
    Run(3);
    EXPECT_FALSE(animator->hasController());
    EXPECT_EQ(animator->currentStateName(), "");
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Lines().back().text.find("anim/Nope.json"), std::string::npos);
    EXPECT_EQ(position(), Vector3(5, 5, 0));
}

}  // namespace
}  // namespace upshot
