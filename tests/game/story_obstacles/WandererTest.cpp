// WanderingShard: the wander between its home x and a whole-unit offset, at one unit per second.
#include <cmath>

#include "StoryObstacles.h"
#include "story_pieces/WandererDropper.h"
#include "story_pieces/WanderingShard.h"

namespace upshot {
namespace {

// Runs a single wanderer whose own update is switched off, so that each call of Move is one step
// of a chosen length. The tests set its home, its offset and the direction of the leg directly;
// isRemove is true on the way out and false on the way home.
struct WandererTest : StoryObstacles {
    void SetUp() override {
        StoryObstacles::SetUp();
        if (HasFatalFailure()) return;
        wanderer = Place<WanderingShard>("WanderingShard", {0, 100, 0});
        wanderer->SetEnabled(false);  // the test runs its steps by hand
    }
    // The height matches the place where SetUp puts the wanderer, so home and position differ in x
    // alone.
    void Home(float x) { wanderer->myTrans = {x, 100}; }
    float X() const { return wanderer->transform()->position().x; }
    WanderingShard* wanderer = nullptr;
};

TEST_F(WandererTest, AnOutwardLegEndsALittlePastItsOffsetThenHeadsHomeWithoutChangingHeight) {
    Home(0);
    wanderer->moveToX = 3;
    wanderer->isRemove = true;
    int steps = 0;
    // The limit of 100 steps ends the test with a failed count instead of hanging if the leg does
    // not turn round.
    while (wanderer->isRemove && steps < 100) {
        wanderer->Move(0.25f);
        ++steps;
    }
    // Twelve steps give exactly 3, as 0.25 has no rounding error in binary, and that does not yet
    // count as past the offset. The thirteenth moves first and then ends the leg, so the way home
    // starts from 3.25.
    EXPECT_EQ(steps, 13);  // 0.25 a step: 3.25 is the first x past 3
    EXPECT_FLOAT_EQ(X(), 3.25f);
    wanderer->Move(0.25f);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_FALSE(wanderer->isRemove);
    EXPECT_EQ(wanderer->transform()->position().y, 100);
}

TEST_F(WandererTest, NearHomeItDrawsAWholeUnitOffsetEveryStepAndAZeroOffsetLeavesItInPlace) {
    Home(0);
    wanderer->transform()->SetPosition({0.15f, 100, 0});
    wanderer->moveToX = 0;
    wanderer->isRemove = true;
    bool sawZero = false;
    for (int step = 0; step < 400; ++step) {
        // Read before the step, because Move may draw a new offset and the check below is about
        // the one that was in force.
        const bool zero = wanderer->moveToX == 0;
        const float before = X();
        wanderer->Move(0.005f);
        if (zero) {
            sawZero = true;
            EXPECT_FLOAT_EQ(X(), before) << "an offset of 0 goes nowhere";
        }
        const float drawn = wanderer->moveToX;
        EXPECT_EQ(drawn, std::round(drawn));
        EXPECT_GE(drawn, -5);
        EXPECT_LE(drawn, 4);
        // One step of 0.005 from 0.15 ends at 0.155 at the farthest, still inside the 0.2 that
        // counts as near home.
        if (std::fabs(X()) < 0.2f) {
            EXPECT_TRUE(wanderer->isRemove) << "a new leg begins whenever it is near home";
        }
        // Without this, a nonzero offset could carry it the 0.05 out of the near zone in about ten
        // steps, and no new offsets would be drawn there.
        wanderer->transform()->SetPosition({0.15f, 100, 0});  // keep it near home
    }
    EXPECT_TRUE(sawZero);
}

TEST_F(WandererTest, ItMovesOneUnitPerSecondOfGameTime) {
    // Its own update does the moving here, since the speed in game time is what is measured.
    wanderer->SetEnabled(true);
    Home(0);
    wanderer->transform()->SetPosition({4, 100, 0});
    wanderer->isRemove = false;
    StepSeconds(1);
    // From 4 on the homeward leg, one second leads to 3. A frame moves it about 0.007, so the
    // tolerance allows for nearly three frames.
    EXPECT_NEAR(X(), 3, 0.02f);
    EXPECT_EQ(wanderer->transform()->position().y, 100);
}

TEST_F(WandererTest, AReleasedWandererTakesItsHomeFromWhereItWaitedInThePool) {
    QueuePool* pool = PlacePool("WandererPool", 2);
    // The waiting items are moved to x 3 at height 100, while the dropper stands at 120. A home of
    // (3, 100) can therefore come only from the place of waiting, not from the place of release.
    for (Transform* waiting : pool->transform()->children()) waiting->SetPosition({3, 100, 0});
    auto* hive = Place<WandererDropper>("WandererDropper", {0, 120, 0});
    hive->itemPool = pool;
    Touch(hive);
    for (GameObject* item : Out(pool)) {
        auto* released = item->GetComponent<WanderingShard>();
        EXPECT_EQ(released->myTrans, Vector2(3, 100));
        // The start is read inside the loop, because the second item keeps moving during the ten
        // frames given to the first.
        const float startX = item->transform()->position().x;
        const float startY = item->transform()->position().y;
        // The release x is a whole unit from -5 to 4, so it can be 3 itself, and then there is no
        // way back to measure.
        if (startX == 3) continue;
        Step(10);
        const float nowX = item->transform()->position().x;
        EXPECT_LT(std::fabs(nowX - 3), std::fabs(startX - 3)) << "slides back toward its home x";
        EXPECT_EQ(item->transform()->position().y, startY);
    }
}

TEST_F(WandererTest, BreakingItGivesEnergyAndSendsItBackToItsPool) {
    QueuePool* pool = PlacePool("WandererPool", 1);
    GameObject* item = pool->Get();
    item->transform()->SetPosition({0, 100, 0});
    // Gives the item a frame in play before the contact, as Place does for obstacles that do not
    // come from a pool.
    Step();
    SetEnergy(1);
    // One contact is enough to break it: the energy goes from 1 to 2 at once, while the return to
    // the pool waits for the break animation.
    Touch(item->GetComponent<WanderingShard>());
    EXPECT_EQ(Energy(), 2);
    StepSeconds(0.5f);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 1);
}

}  // namespace
}  // namespace upshot
