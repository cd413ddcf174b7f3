#include "SpecialsLevel.h"

#include "story_pieces/Attractor.h"

namespace upshot {
namespace {

struct AttractorTest : SpecialsLevel {
    void SetUp() override {
        SpecialsLevel::SetUp();
        if (HasFatalFailure()) return;
        attractor = PlaceKind<Attractor>("Attractor", centre);
        ASSERT_NE(attractor, nullptr);
    }
    /// The ball appears inside the attractor's trigger; the next physics step reports the entry.
    void EnterAt(Vector3 at, Vector2 velocity) {
        PutBall(at, velocity);
        Step();
    }
    void LeaveFarAway() {
        PutBall({0, 60, 0}, {0, 0});
        Step();
    }
    const Vector3 centre{0, 20, 0};
    Attractor* attractor = nullptr;
};

TEST_F(AttractorTest, TheBallInsideIsPulledToTheCentreUnlessItHasDoubleDamage) {
    for (bool doubleDamage : {false, true}) {
        SCOPED_TRACE(doubleDamage ? "double damage" : "plain");
        ball->doubleDamage = doubleDamage;
        EnterAt({1.5f, 20, 0}, {0, 1});
        ASSERT_EQ(attractor->playerBall.get(), ball->gameObject());
        Step(10);
        if (doubleDamage) {
            EXPECT_EQ(body->velocity().x, 0);  // refused: it flies on as it came
            EXPECT_EQ(body->velocity().y, 1);
        } else {
            EXPECT_LT(body->velocity().x, -0.5f);  // towards the centre, on its left
        }
        LeaveFarAway();
    }
    ball->doubleDamage = false;
}

TEST_F(AttractorTest, ALaunchOutOfTheTriggerEndsThePullAndTheBallKeepsItsVelocity) {
    EnterAt({1.5f, 20, 0}, {0, 0});
    Step(5);
    ball->SetLaunchVelocity({4, 14});  // the player launches it out before it reaches the centre
    for (int i = 0; i < 100 && BallAt().y < 24; ++i) Step();
    ASSERT_GE(BallAt().y, 24);  // out of the trigger
    const Vector2 afterExit = body->velocity();
    Step(30);
    EXPECT_EQ(body->velocity().x, afterExit.x);
    EXPECT_EQ(body->velocity().y, afterExit.y);
}

TEST_F(AttractorTest, TheBallThatStaysIsDrawnInAndDroppedNearTheCentre) {
    EnterAt({1.5f, 20, 0}, {0, 0});
    int frames = 0;
    while (frames < 300 && body->velocity().y > -1) {
        Step();
        ++frames;
    }
    EXPECT_LT(body->velocity().y, -10);  // the downward push by the centre
    EXPECT_NEAR(BallAt().x, centre.x, 1);
    EXPECT_NEAR(BallAt().y, centre.y, 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace upshot
