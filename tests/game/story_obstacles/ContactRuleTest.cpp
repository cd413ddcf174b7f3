// The shared contact rule of the level obstacles: counting, the bounce, the break steps.
#include "StoryObstacles.h"

namespace upshot {
namespace {

using ContactRuleTest = StoryObstacles;

// Each row is a full life of one obstacle: contactsToBreak - 1 bounces, one breaking contact, then
// the wait for its animation. Block needs 3 contacts, so it bounces at 1 and 2 and breaks at 3;
// TriangleBlock breaks at 1, so the inner loop does not run for it at all.
TEST_F(ContactRuleTest, EachKindBouncesUntilItsCountThenBreaksAndIsDestroyedByItsAnimation) {
    struct Row {
        const char* kind;
        int sceneCount;  // what the scene gives; the kinds with a count of their own overwrite it
        int contactsToBreak;
    };
    const Row rows[] = {{"Block", 3, 3},         {"GuardPlate", 2, 2},    {"TriangleBlock", 7, 1},
                        {"PentagonBlock", 7, 1}, {"StarBlock", 7, 1},     {"SquareBlock", 7, 1},
                        {"HexagonBlock", 7, 2},  {"FadingObstacle", 7, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        SetEnergy(1);
        // Played counts from the last clearing, so without this the sounds of the earlier rows
        // would be added to this row's totals.
        audio->ClearRecords();
        StoryObstacle* obstacle = Place(row.kind, {0, 100, 0}, row.sceneCount);
        // The Ref is taken while the obstacle is alive, because it turns false when the object is
        // destroyed; the plain pointer must not be used after that.
        Ref<GameObject> object = obstacle->gameObject();
        for (int contact = 1; contact < row.contactsToBreak; ++contact) {
            // Set again for each contact, since the bounce before it has left the ball at (-3,
            // -5).
            body->SetVelocity({3, 5});
            Touch(obstacle);
            EXPECT_EQ(body->velocity(), Vector2(-3, -5));  // straight back the way it came
            EXPECT_FALSE(Breaking(obstacle));
        }
        EXPECT_EQ(Played("BallBack"), row.contactsToBreak - 1);
        // Explosions of an earlier row may still be active, so the check below compares with this
        // number instead of expecting 1.
        const int explosions = Explosions();
        body->SetVelocity({3, 5});
        Touch(obstacle);
        EXPECT_EQ(body->velocity(), Vector2(3, 5));  // the breaking contact lets the ball fly on
        EXPECT_TRUE(Breaking(obstacle));
        EXPECT_EQ(obstacle->hitCount, row.contactsToBreak);
        EXPECT_EQ(Explosions(), explosions + 1);
        // The row started at energy 1, so 2 means that the break gave one point and the bounces
        // gave none.
        EXPECT_EQ(EnergyMgr::Instance()->energyCount, 2);
        // Either clip may play at a contact, so only their sum is fixed: one per contact, the
        // breaking one included. A Block therefore has 3 of these beside its 2 BallBack sounds.
        EXPECT_EQ(Played("collision1") + Played("collision2"), row.contactsToBreak);
        EXPECT_EQ(Played("BreakPZ"), 0);
        StepSeconds(0.5f);  // the break animation ends in Death
        EXPECT_FALSE(object) << "destroyed when its break animation has played";
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The count is compared after the contact has been added, so 0 and -2 behave like a count of 1: no
// bounce, and the ball keeps its (3, 5).
TEST_F(ContactRuleTest, ASceneCountOfZeroOrLessBreaksAtTheFirstContact) {
    for (const char* kind : {"Block", "GuardPlate"})
        for (int sceneCount : {0, -2}) {
            SCOPED_TRACE(testing::Message() << kind << " " << sceneCount);
            StoryObstacle* obstacle = Place(kind, {0, 100, 0}, sceneCount);
            body->SetVelocity({3, 5});
            Touch(obstacle);
            EXPECT_TRUE(Breaking(obstacle));
            EXPECT_EQ(body->velocity(), Vector2(3, 5));
        }
}

// Both obstacles would normally bounce the ball first, the HexagonBlock needing 2 contacts and the
// Block 5, so a break at the first touch can come only from the invincibility. The flag stays set
// while invincibleCount goes from 1 to 0, which is why the second obstacle still breaks at once.
TEST_F(ContactRuleTest, AnInvincibleBallBreaksAtOnceAndUsesUpOneCoveredBreak) {
    ball->invincible = true;
    ball->invincibleCount = 1;
    StoryObstacle* gold = Place("HexagonBlock");
    StoryObstacle* slab = Place("Block", {0, 100, 0}, 5);
    body->SetVelocity({3, 5});
    Touch(gold);
    EXPECT_TRUE(Breaking(gold));
    EXPECT_EQ(ball->invincibleCount, 0);
    Touch(slab);
    EXPECT_TRUE(Breaking(slab));
    EXPECT_EQ(ball->invincibleCount, 0) << "never below 0";
    EXPECT_EQ(body->velocity(), Vector2(3, 5));
    EXPECT_EQ(Played("BallBack"), 0);
}

// A TriangleBlock breaks at its first counted contact, so a single touch wrongly taken for the
// ball's would show at once in hitCount, in the animator and in the sounds.
TEST_F(ContactRuleTest, OnlyTheBallCountsNotTheCompanionNorAnythingElse) {
    StoryObstacle* obstacle = Place("TriangleBlock");
    Touch(obstacle, companion);
    Touch(obstacle, stranger);
    EXPECT_EQ(obstacle->hitCount, 0);
    EXPECT_FALSE(Breaking(obstacle));
    EXPECT_TRUE(audio->Plays().empty());
}

TEST_F(ContactRuleTest, BreakingAtFullEnergyKeepsItAndStillRedrawsTheTanks) {
    SetEnergy(MaxEnergy());
    // The tanks are put out of step with the energy on purpose: while the maximum is above 2, they
    // can show it only if the break redraws them, even though the energy itself does not change.
    tanks->ShowEnergy(2);
    ASSERT_EQ(LitTanks(), 2);
    Touch(Place("TriangleBlock"));
    EXPECT_EQ(Energy(), MaxEnergy());
    EXPECT_EQ(LitTanks(), MaxEnergy());
}

TEST_F(ContactRuleTest, TwoBreaksInOneFrameTakeTwoExplosionsAndTwoEnergyPointsUpToTheMaximum) {
    // The first start leaves room for both points and ends at the maximum less 1; the second has
    // room for one, so the other point is lost at the cap.
    for (int start : {MaxEnergy() - 3, MaxEnergy() - 1}) {
        SCOPED_TRACE(start);
        StoryObstacle* a = Place("TriangleBlock", {-2, 100, 0});
        StoryObstacle* b = Place("PentagonBlock", {2, 100, 0});
        SetEnergy(start);
        const int explosions = Explosions();
        Touch(a);
        Touch(b);
        EXPECT_EQ(Explosions(), explosions + 2);
        EXPECT_EQ(Energy(), std::min(start + 2, MaxEnergy()));
        StepSeconds(1.1f);  // explosions back in their pool, the obstacles gone
    }
}

// No frame passes between the touches, so the animation cannot destroy the obstacle before the
// third. Energy goes from 1 to 2 at the second contact, which breaks it, and to 3 at the third.
TEST_F(ContactRuleTest, ContactsDuringTheBreakCountAgainAndRepeatTheBreakSteps) {
    StoryObstacle* obstacle = Place("HexagonBlock");
    SetEnergy(1);
    Touch(obstacle);
    Touch(obstacle);
    // Read after the breaking contact, so that the difference below belongs to the third contact
    // alone.
    const int explosions = Explosions();
    Touch(obstacle);
    EXPECT_EQ(obstacle->hitCount, 3);
    EXPECT_EQ(Explosions(), explosions + 1);
    EXPECT_EQ(Energy(), 3);
}

TEST_F(ContactRuleTest, TheHitPipsShowTheContactsLeft) {
    StoryObstacle* slab = Place("Block", {0, 100, 0}, 4);
    auto shown = [&] {
        int lit = 0;
        for (Transform* pip : slab->transform()->Find("Pips")->children())
            lit += pip->gameObject()->activeSelf();
        return lit;
    };
    // A frame runs before each reading of the pips, so the test does not require them to change
    // within the contact itself.
    Step();
    EXPECT_EQ(shown(), 4);
    Touch(slab);
    Step();
    EXPECT_EQ(shown(), 3);
}

}  // namespace
}  // namespace upshot
