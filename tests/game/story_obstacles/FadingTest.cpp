// FadingObstacle: the solid and ghost phases and the frame-by-frame fade between them.
#include "StoryObstacles.h"
#include "platform/render/SpriteRenderer.h"
#include "story_pieces/FadingObstacle.h"

namespace upshot {
namespace {

struct FadingTest : StoryObstacles {
    void SetUp() override {
        StoryObstacles::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the setup would go on with a level that is not ready.
        if (HasFatalFailure()) return;
        ghost = Place<FadingObstacle>("FadingObstacle");
        ghost->CancelInvoke();  // the phases are started by hand
        sprite = ghost->spriteRenderer.get();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(ghost->collider.get(), nullptr);
    }
    float Alpha() const { return sprite->color.a; }
    bool ColliderOn() const { return ghost->collider->enabled(); }
    FadingObstacle* ghost = nullptr;
    SpriteRenderer* sprite = nullptr;
};

// A second obstacle is placed because the fixture has cancelled the scheduled phases of its own
// one.
TEST_F(FadingTest, TheFirstSolidPhaseComesWithinFourSeconds) {
    auto* fresh = Place<FadingObstacle>("FadingObstacle");
    EXPECT_TRUE(fresh->IsInvoking("EnterSolidPhase"));
    // Switched off by hand so that the phase has something visible to do: the collider can be on
    // again only because EnterSolidPhase ran.
    fresh->collider->SetEnabled(false);
    StepSeconds(4.05f);
    EXPECT_TRUE(fresh->collider->enabled());
    EXPECT_TRUE(fresh->IsInvoking("EnterGhostPhase"));
}

TEST_F(FadingTest, AGhostPhaseFadesToExactlyThirtyPercentInAboutSeventyFramesAndHoldsThere) {
    sprite->color = Color{1, 0.2f, 0.2f, 1};
    ghost->EnterGhostPhase();
    EXPECT_FALSE(ColliderOn());
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.99f))
        << "the tint goes back to white as the alpha moves";
    Step(65);
    EXPECT_GT(Alpha(), 0.3f);
    Step(7);
    EXPECT_EQ(Alpha(), 0.3f);
    Step(200);  // until just before the next phase (2 s = 288 frames)
    EXPECT_EQ(Alpha(), 0.3f);
    EXPECT_FALSE(ColliderOn());
    // 65 + 7 + 200 frames make 272, still short of the 288 of two seconds; these 20 lead to 292, a
    // few frames into the solid phase.
    Step(20);
    EXPECT_TRUE(ColliderOn()) << "the solid phase follows after 2 s";
    EXPECT_GT(Alpha(), 0.3f);
}

// With the alpha already at 1 there is nothing to fade, so the colour is not written and the tint
// survives, unlike in a ghost phase.
TEST_F(FadingTest, ASolidPhaseAtFullOpacityLeavesTheTintAlone) {
    sprite->color = Color{1, 0.5f, 0.5f, 1};
    ghost->EnterSolidPhase();
    Step(3);
    EXPECT_EQ(sprite->color, Color(1, 0.5f, 0.5f, 1));
    EXPECT_TRUE(ColliderOn());
}

TEST_F(FadingTest, ANewPhaseStopsAFadeWhereItIs) {
    ghost->EnterGhostPhase();
    Step(20);
    const float halfway = Alpha();
    // Drops the solid phase that the ghost phase has scheduled, leaving the one started by hand as
    // the only one.
    ghost->CancelInvoke();
    ghost->EnterSolidPhase();
    // The call makes one step at once and the 5 frames add five more, 0.06 in all. If the fade
    // down were still running, its steps would cancel these and the alpha would stand still.
    EXPECT_NEAR(Alpha(), halfway + 0.01f, 1e-5f) << "fading up from where the fade down stopped";
    Step(5);
    EXPECT_NEAR(Alpha(), halfway + 0.06f, 1e-4f);
}

TEST_F(FadingTest, TheBallPassesThroughAGhostAndCountsInLaterSolidPhases) {
    // The ghost is put right over the ball, so from here on the collider's state alone decides
    // whether there is a contact.
    ghost->transform()->SetPosition(ball->transform()->position());
    ghost->EnterGhostPhase();
    Step(30);
    EXPECT_EQ(ghost->hitCount, 0) << "no contact while the collider is off";
    EXPECT_TRUE(audio->Plays().empty());
    ghost->CancelInvoke();
    ghost->EnterSolidPhase();  // switched on over the ball: that is a contact
    Step(3);
    EXPECT_EQ(ghost->hitCount, 1);
    EXPECT_FALSE(Breaking(ghost));
    ghost->CancelInvoke();
    // Switching the collider off and on again gives physics a new entry to report; the ball has
    // not moved. This second contact reaches the obstacle's count of 2 and breaks it.
    ghost->EnterGhostPhase();
    Step(3);
    ghost->CancelInvoke();
    ghost->EnterSolidPhase();
    Step(3);
    EXPECT_EQ(ghost->hitCount, 2) << "the count carries over between phases";
    EXPECT_TRUE(Breaking(ghost));
}

}  // namespace
}  // namespace upshot
