/*
 * Lets the ball take the level's pickups and checks what they do to its velocity and its
 * invincibility. Most tests hand the ball's collider straight to RunTriggerEnter, so the effect
 * can be read before a frame has passed. The pickup itself goes with the next Step, which is why
 * it is held in a Ref that turns false on its destruction. The last test leaves the contact to
 * physics and flies the ball through each kind.
 */
#include "SpecialsLevel.h"

#include "platform/anim/Animator.h"
#include "story_pieces/Pickup.h"
#include "story_pieces/Special.h"
#include "story_pieces/StoryObstacle.h"

namespace upshot {
namespace {

using PickupTest = SpecialsLevel;

TEST_F(PickupTest, ThePadReversesSidewaysAndSendsTheBallUpAndTheBoostShootsItStraightUp) {
    struct Row {
        const char* kind;
        Vector2 in;
        Vector2 out;
    };
    // The pad flips the sign of x and makes y its absolute value, so a falling -7 becomes 7 while
    // a rising 4 stays. The boost sets x to 0 and adds 8 to y: -2 gives 6 and 3 gives 11.
    const Row rows[] = {
        {"ReverserPad", {2, -7}, {-2, 7}}, {"ReverserPad", {-3, 4}, {3, 4}},
        {"ReverserPad", {5, 0}, {-5, 0}},  {"BoostPad", {5, -2}, {0, 6}},
        {"BoostPad", {-1, 3}, {0, 11}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " (" << row.in.x << ", " << row.in.y << ")");
        Ref<Pickup> pickup = PlaceKind<Pickup>(row.kind, {0, 20, 0});
        body->SetVelocity(row.in);
        pickup->RunTriggerEnter(ballCollider);
        EXPECT_EQ(body->velocity().x, row.out.x);
        EXPECT_EQ(body->velocity().y, row.out.y);
        // Read before the Step, while the pickup still exists.
        EXPECT_EQ(pickup->playerBall.get(), ball->gameObject());
        Step();
        EXPECT_FALSE(pickup);
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PickupTest, TheBoostMakesTheBallInvincibleForThreeSecondsBreakingAnyObstacleAtOnce) {
    // Starts from a known state, so that the flag seen after the contact is the boost's work.
    ball->invincible = false;
    PlaceKind<Pickup>("BoostPad", {0, 20, 0})->RunTriggerEnter(ballCollider);
    EXPECT_TRUE(ball->IsInvincible());

    // A block that would take three contacts breaks on the first, and the ball flies on.
    Ref<StoryObstacle> block = PlaceKind<StoryObstacle>("Block", {0, 25, 0});
    // With a count of 1 the block would break at the first contact anyway, and the test would show
    // nothing about the boost.
    ASSERT_GT(block->requiredCount, 1);
    body->SetVelocity({1, 6});
    block->RunTriggerEnter(ballCollider);
    EXPECT_TRUE(block->animator->GetBool("Death"));
    EXPECT_EQ(body->velocity().y, 6);

    // The two waits add up to 3.1 s, so the end of the effect is caught between just before and
    // just after three seconds.
    StepSecondsOfGameTime(2.9f);
    EXPECT_TRUE(ball->IsInvincible());
    StepSecondsOfGameTime(0.2f);
    EXPECT_FALSE(ball->IsInvincible());
}

TEST_F(PickupTest, GemAndStarLeaveTheBallUnchangedAndVanish) {
    for (const char* kind : {"GemPickup", "StarPickup"}) {
        SCOPED_TRACE(kind);
        Ref<Pickup> pickup = PlaceKind<Pickup>(kind, {0, 20, 0});
        // Both parts are nonzero and the ball is falling, so a reversal, a push upwards or a stop
        // would each show in the checks below.
        body->SetVelocity({2, -3});
        pickup->RunTriggerEnter(ballCollider);
        EXPECT_EQ(body->velocity().x, 2);
        EXPECT_EQ(body->velocity().y, -3);
        EXPECT_FALSE(ball->IsInvincible());
        Step();
        EXPECT_FALSE(pickup);
    }
}

TEST_F(PickupTest, APickupOrAPlainSpecialIsUsedOnceEvenWhenTwoContactsArriveInOneFrame) {
    Ref<Pickup> pad = PlaceKind<Pickup>("ReverserPad", {0, 20, 0});
    body->SetVelocity({2, -7});
    pad->RunTriggerEnter(ballCollider);
    // The pad is still there, since it is removed with the next Step. A second reversal would turn
    // x back to 2 but leave y at 7, so x is the part that reveals it.
    pad->RunTriggerEnter(ballCollider);
    EXPECT_EQ(body->velocity().x, -2);  // reversed once, not twice
    EXPECT_EQ(body->velocity().y, 7);

    // A special in its plain form: the touch is stored and the special removes itself.
    GameObject* holder = GameObject::Create("Plain special");
    holder->transform()->SetPosition({0, 30, 0});
    // The base type is put on a bare object, so what is tested is the behaviour that it has
    // without any pickup's effect.
    Ref<Special> special = holder->AddComponent<Special>();
    special->RunTriggerEnter(ballCollider);
    EXPECT_EQ(special->playerBall.get(), ball->gameObject());
    Step();
    EXPECT_FALSE(pad);
    EXPECT_FALSE(special);
}

TEST_F(PickupTest, TheBallFlyingThroughEachPickupTakesIt) {
    for (const char* kind : {"GemPickup", "StarPickup", "ReverserPad", "BoostPad"}) {
        SCOPED_TRACE(kind);
        Ref<GameObject> pickup = Place(kind, {0, 20, 0});
        // The ball starts 3 units below and rises at 10 units per second, so it meets the pickup
        // after about 0.3 s.
        PutBall({0, 17, 0}, {0, 10});
        Step(60);
        EXPECT_FALSE(pickup);
        // Holds for all four kinds: gem and star leave the upward flight alone, the pad keeps a
        // rising y, and the boost adds to it.
        EXPECT_GT(body->velocity().y, 0);
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace upshot
