/*
 * Checks the ball's launch, speed limits, timed power-ups, rocket, attraction and portals in a
 * world that holds little else. A test sets a velocity, calls the ball or raises an event, then
 * steps frames, because limits and timers take effect in the ball's frame update and not in the
 * call itself. Timer tests look shortly before and shortly after the expected end, so a restarted
 * or shortened clock shows up on one side.
 */
#include "BallWorld.h"

#include "core/EventHandler.h"
#include "platform/base/Random.h"

namespace upshot {
namespace {

// Compares with a tolerance, as scaled speeds such as -16/3 have no exact float value.
void ExpectVelocity(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(BallWorld, LaunchSetsTheVelocityWithMinimumSpeedAndTheAxisLimit) {
    struct Row {
        Vector2 launch, atOnce, afterStep;
    };
    // A launch whose larger axis is under 8 is scaled up as a whole, keeping its direction: {-2,
    // 3} is multiplied by 8/3. In {-20, 5} the larger axis is already fast enough, so the 5 stays.
    // The limit of 15 comes only with the next frame, which is why atOnce and afterStep differ in
    // the last two rows.
    const Row rows[] = {
        {{1, 1}, {8, 8}, {8, 8}},
        {{3, 0}, {8, 0}, {8, 0}},
        {{0, -0.5f}, {0, -8}, {0, -8}},
        {{-2, 3}, {-16 / 3.0f, 8}, {-16 / 3.0f, 8}},  // the larger axis becomes 8
        {{30, 40}, {30, 40}, {15, 15}},               // each axis clamped on its own
        {{-20, 5}, {-20, 5}, {-15, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.launch.x << ", " << row.launch.y);
        ball->SetLaunchVelocity(row.launch);
        ExpectVelocity(body->velocity(), row.atOnce);
        Step();
        ExpectVelocity(body->velocity(), row.afterStep);
    }
}

TEST_F(BallWorld, ZeroLaunchLeavesTheVelocityAlone) {
    body->SetVelocity({2, 3});
    // A zero vector has no larger axis to scale up to 8, so it must be turned away before the
    // scaling.
    ball->SetLaunchVelocity({0, 0});
    ExpectVelocity(body->velocity(), {2, 3});
    EXPECT_FALSE(ball->newGameTipsShown);  // nothing of the launch ran
}

TEST_F(BallWorld, HardModeDoublesUpToFourteenThenTheLimitClamps) {
    ball->isHardModeSpeed = true;
    body->SetVelocity({1, 0});
    Step();
    ExpectVelocity(body->velocity(), {15, 0});  // 1, 2, 4, 8, 16, then clamped
    // Doubling zero never gets to fourteen, so the frame must still end for a ball without speed.
    body->SetVelocity({0, 0});
    Step();
    ExpectVelocity(body->velocity(), {0, 0});  // a resting ball stays at rest
}

TEST_F(BallWorld, CountInvincibilityEndsInTheFrameAfterTheLastCoveredBreak) {
    ball->GiveInvincibleBreaks(1);
    Step(10);
    EXPECT_TRUE(ball->invincible);
    ball->UseInvincibleBreaks(1);
    ball->UseInvincibleBreaks(1);  // nothing left to cover: no lower than 0
    EXPECT_EQ(ball->invincibleCount, 0);
    Step();
    EXPECT_FALSE(ball->invincible);
    EXPECT_FLOAT_EQ(ball->invincibleTime, 0);
}

TEST_F(BallWorld, ALaterTimeGrantDoesNotRestartTheInvincibilityClock) {
    ball->GiveInvincibleTime(2.5f);
    StepSeconds(2);
    ball->GiveInvincibleTime(3);  // already 2 s in: ends 1 s from now
    // The clock now reads about 2.97 s of 3, and 3.03 s after the next step. Had the second grant
    // restarted it, the ball would stay invincible until 5 s.
    StepSeconds(0.97f);
    EXPECT_TRUE(ball->invincible);
    StepSeconds(0.06f);
    EXPECT_FALSE(ball->invincible);
}

TEST_F(BallWorld, ShieldRunsTwentySecondsAndASecondPickupDoesNotRestartIt) {
    GameObject* shield = GameObject::Create("Shield", ball->transform());
    // Starts hidden, so that only the event can have made it visible.
    shield->SetActive(false);
    ball->shield = shield;
    EventHandler::ShowShield.Raise();
    EXPECT_TRUE(shield->activeSelf());
    StepSeconds(15);
    EventHandler::ShowShield.Raise();
    // 19.95 s after the first pickup; a restart at 15 s would keep the shield up until 35 s.
    StepSeconds(4.95f);
    EXPECT_TRUE(ball->shieldUp);
    StepSeconds(0.1f);
    EXPECT_FALSE(ball->shieldUp);
    EXPECT_FALSE(shield->activeSelf());
}

TEST_F(BallWorld, DoubleDamageRunsTenSecondsAndASecondPickupRestartsIt) {
    EventHandler::ShowDoubleDamage.Raise(true);
    EXPECT_TRUE(ball->HasDoubleDamage());
    StepSeconds(6);
    EventHandler::ShowDoubleDamage.Raise(true);
    // 15.9 s after the first pickup but only 9.9 s after the second, so the effect can still be on
    // only if the clock was restarted.
    StepSeconds(9.9f);
    EXPECT_TRUE(ball->HasDoubleDamage());
    StepSeconds(0.2f);
    EXPECT_FALSE(ball->HasDoubleDamage());  // the ball switched itself off through the bus
    EXPECT_FLOAT_EQ(ball->doubleDamageTime, 0);
}

TEST_F(BallWorld, RocketDashEitherShootsUpOrFailsAndCostsTwoEnergy) {
    bool sawSuccess = false, sawFailure = false;
    // The outcome is random, so seeds are tried until both outcomes have been seen, 40 at most.
    // Each pass sets energy, block, invincibility and velocity afresh, since the pass before has
    // changed them.
    for (uint64_t seed = 0; seed < 40 && !(sawSuccess && sawFailure); ++seed) {
        Random::InitState(seed);
        EnergyMgr::Instance()->energyCount = 1;
        ball->block = false;
        ball->invincible = false;
        body->SetVelocity({2, -6});
        ball->TakeRocket();
        if (ball->block) {  // success: straight up, invincible for one break, the block lifts next
                            // frame
            sawSuccess = true;
            ExpectVelocity(body->velocity(), {0, 8});
            EXPECT_TRUE(ball->invincible);
            EXPECT_EQ(ball->invincibleCount, 1);
            EXPECT_EQ(EnergyMgr::Instance()->energyCount, 1);
            Step();
            EXPECT_FALSE(ball->block);
            // A fall is cancelled before the boost, so -6 gave 8 above, while a rise is kept: 6 +
            // 8 = 14. This second rocket may fail as well, so its speed is checked only if the
            // block is set.
            body->SetVelocity({2, 6});
            ball->TakeRocket();
            if (ball->block) ExpectVelocity(body->velocity(), {0, 14});  // rising: gains 8
        } else {
            sawFailure = true;
            ExpectVelocity(body->velocity(), {0, 0});
            // The cost is taken in full even when the ball cannot cover it: 1 - 2 = -1.
            EXPECT_EQ(EnergyMgr::Instance()->energyCount, -1);
        }
        Step();
    }
    EXPECT_TRUE(sawSuccess);
    EXPECT_TRUE(sawFailure);
}

TEST_F(BallWorld, AttractionIsRefusedWhileDoubleDamageIsOn) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 3, 0});
    ball->doubleDamage = true;
    body->SetVelocity({1, 1});
    ball->PullTowards(target->transform());
    ExpectVelocity(body->velocity(), {1, 1});
    ball->doubleDamage = false;
    ball->PullTowards(target->transform());
    // Accepting the pull first stops the ball; the speed towards the target builds up in the
    // frames that follow.
    ExpectVelocity(body->velocity(), {0, 0});
    StepSeconds(0.1f);
    EXPECT_GT(body->velocity().y, 0);  // pulled up towards the target
}

TEST_F(BallWorld, SidePortalTeleportsOnlyWhenLeavingThroughItsSide) {
    GameObject* portal = GameObject::Create("Portal");
    portal->transform()->SetPosition({4, 2, 0});
    body->SetVelocity({3, 0});
    // The ball moves right, so side 1 refuses it and side -1 takes it to the portal's x of 4, with
    // its velocity unchanged.
    ball->OnPortal(portal->transform(), 1);
    EXPECT_FLOAT_EQ(ball->transform()->position().x, 0);
    ball->OnPortal(portal->transform(), -1);
    EXPECT_FLOAT_EQ(ball->transform()->position().x, 4);
    ExpectVelocity(body->velocity(), {3, 0});
}

}  // namespace
}  // namespace upshot
