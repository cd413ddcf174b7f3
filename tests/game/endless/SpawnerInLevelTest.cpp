/*
 * Exercises the spawner inside the EndlessLevel fixture and checks what batches, a boss and the
 * weighted table do to the pools, the recorded positions and the HUD. SetUp looks up the scene's
 * EndlessSpawner; the tests then call its spawn and draw methods directly and compare state before
 * and after. Step() is needed only where the HUD has to follow, because spawning and the
 * PlayerDeath handlers take effect within the call. The test that compares draws reseeds Random
 * before each run, so both runs read the same sequence.
 */
#include "EndlessLevel.h"
#include "core/EventHandler.h"
#include "endless/BossHud.h"
#include "endless/EndlessSpawner.h"
#include "endless_pieces/Boss.h"
#include "endless_pieces/EndlessObstacle.h"
#include "endless_pieces/EndlessObstaclePool.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace upshot {
namespace {

struct SpawnerInLevelTest : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        spawner = FindObjectOfType<EndlessSpawner>();
        ASSERT_NE(spawner, nullptr);
        // The table has four obstacles, five props, one boss and one rain entry, which makes 11
        // pools.
        ASSERT_EQ(spawner->pools.size(), 11u);
    }
    int OutIn(SpawnGroup group) const {
        int out = 0;
        // Pools and spawns are parallel arrays: pools[i] holds the objects made for spawns[i], so
        // one index serves both.
        for (size_t i = 0; i < spawner->spawns.size(); ++i)
            if (spawner->spawns[i].group == group) out += spawner->pools[i]->ActiveCount();
        return out;
    }
    int Plain() const { return OutIn(SpawnGroup::Obstacle); }
    int Props() const { return OutIn(SpawnGroup::Prop); }

    EndlessSpawner* spawner = nullptr;
};

TEST_F(SpawnerInLevelTest, BatchesHoldTwoToFourObstaclesAboveTheBallAndAtMostThreeProps) {
    int sizes[5] = {};
    for (int batch = 0; batch < 60; ++batch) {
        // Objects stay out from batch to batch, so a batch is measured as a difference of counts
        // and not as a total.
        const int plainBefore = Plain(), propsBefore = Props();
        const size_t recordedBefore = spawner->takenPositions.size();
        spawner->Spawn();
        const int placed = Plain() - plainBefore;
        // These are ASSERTs because placed indexes sizes below, whose five slots cover only 0 to
        // 4.
        ASSERT_GE(placed, 2);
        ASSERT_LE(placed, 4);
        ++sizes[placed];
        EXPECT_LE(Props() - propsBefore, 3);
        // Only plain obstacles record a place; a prop in the batch adds nothing to takenPositions.
        EXPECT_EQ(spawner->takenPositions.size(), recordedBefore + static_cast<size_t>(placed));
        const float ballY = ball->transform()->position().y;
        for (size_t i = recordedBefore; i < spawner->takenPositions.size(); ++i) {
            // The band moves with the ball: with the ball at y 10, places lie from 28 to 46.
            EXPECT_GE(spawner->takenPositions[i].y, ballY + 18);
            EXPECT_LE(spawner->takenPositions[i].y, ballY + 36);
        }
    }
    EXPECT_GT(sizes[2], 0);
    EXPECT_GT(sizes[3], 0);
    EXPECT_GT(sizes[4], 0);
}

TEST_F(SpawnerInLevelTest, ABossLiftsEverythingOutByTheSpawnersRise) {
    spawner->Spawn();
    EndlessObstacle* first = nullptr;
    // Any active obstacle will do, since they are all children of the spawner; the loop simply
    // keeps the last one found.
    for (EndlessObstacle* ob : spawner->GetComponentsInChildren<EndlessObstacle>())
        if (ob->gameObject()->activeInHierarchy()) first = ob;
    ASSERT_NE(first, nullptr);
    const float before = first->transform()->position().y;
    const float spawnerBefore = spawner->transform()->position().y;
    spawner->SpawnBoss();
    // The rise is measured, not assumed, so the test holds whatever height the spawner climbs.
    const float rise = spawner->transform()->position().y - spawnerBefore;
    EXPECT_NEAR(first->transform()->position().y - before, rise, 1e-3f);
    EXPECT_TRUE(spawner->isBoss);
    // The event alone must end the boss state and clear the places; no frame runs before the
    // checks.
    EventHandler::PlayerDeath.Raise();
    EXPECT_FALSE(spawner->isBoss);
    EXPECT_TRUE(spawner->takenPositions.empty());
}

TEST_F(SpawnerInLevelTest, WhileABossIsOutTheHudShowsItsHealthAndWhereItIs) {
    auto* hud = FindObjectOfType<BossHud>();
    ASSERT_NE(hud, nullptr);
    Step();
    EXPECT_FALSE(hud->healthSlot->activeSelf());
    EXPECT_FALSE(hud->peek->gameObject()->activeSelf());
    spawner->SpawnBoss();
    Step();
    Boss* boss = Boss::Active();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(hud->healthSlot->activeSelf()) << "the boss's banner has the screen first";
    EXPECT_FALSE(hud->peek->gameObject()->activeSelf());
    // Seconds become frames at 144 a second, with 2 more so that rounding down cannot stop short
    // of the end of the slide.
    Step(static_cast<int>((hud->entranceDelay + hud->slideSeconds) * 144) + 2);
    EXPECT_TRUE(hud->healthSlot->activeSelf());
    EXPECT_TRUE(hud->peek->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hud->healthFill->localScale().x, 1);
    EXPECT_EQ(hud->hitsLeftText->text, "15");
    boss->SetHitCount(6);
    Step();
    // A boss takes 15 hits, so 6 hits leave 9 and the bar shrinks to 9/15 = 0.6 of its width.
    EXPECT_FLOAT_EQ(hud->healthFill->localScale().x, 9.0f / 15);
    EXPECT_EQ(hud->hitsLeftText->text, "9");
    EXPECT_GT(hud->peek->localScale().x, 1.1f) << "the picture jolts with the hit";
    // The picture stands below the HUD band, at the boss's place across the field.
    const Vector3 seen = Camera::main()->WorldToScreenPoint(boss->transform()->position());
    EXPECT_NEAR(hud->peek->position().x, seen.x, 1);
    EXPECT_GT(seen.y, Input::screenSize().y) << "the boss itself is still above the view";
    EventHandler::PlayerDeath.Raise();
    Step();
    EXPECT_EQ(Boss::Active(), nullptr);
    EXPECT_FALSE(hud->healthSlot->activeSelf());
    EXPECT_FALSE(hud->peek->gameObject()->activeSelf());
}

// The table in the level's content keeps the draws of the slots it replaced: with one seed, a
// long run of table draws names the same templates the old fixed slots did.
TEST_F(SpawnerInLevelTest, TheContentTableDrawsExactlyWhatTheOldSlotsDrew) {
    const char* obstacleSlots[] = {"DriftingBlock", "SteadyBlock", "DeathLineRider", "WalkerGroup"};
    const char* propSlots[] = {"CompanionProp", "RocketProp", "DoubleDamageProp", "ShieldProp",
                               "BreakerProp"};
    // The draw minus first is the index into slots: a prop draw of 5 gives 5 - 3 = 2,
    // "DoubleDamageProp".
    struct Row {
        SpawnGroup group;
        const char* const* slots;
        int first, last;  // the old draw: a whole number from first to last
    };
    for (const Row& row :
         {Row{SpawnGroup::Obstacle, obstacleSlots, 0, 3}, Row{SpawnGroup::Prop, propSlots, 3, 7}}) {
        SCOPED_TRACE(SpawnGroupName(row.group));
        std::vector<std::string> before, after;
        Random::InitState(22);
        // Range leaves out its upper bound for whole numbers, hence last + 1.
        for (int i = 0; i < 4000; ++i)
            before.push_back(row.slots[Random::Range(row.first, row.last + 1) - row.first]);
        // The same seed again: the names match only if DrawEntry uses up one number per draw, as
        // the slots did, and keeps the entries in the slots' order.
        Random::InitState(22);
        for (int i = 0; i < 4000; ++i)
            after.push_back(
                spawner->spawns[static_cast<size_t>(spawner->DrawEntry(row.group))].Name());
        EXPECT_EQ(after, before);
    }
    // The boss and the rain have one entry each: taking them draws nothing.
    Random::InitState(22);
    // Notes the first number after the seed. If either DrawEntry call below used up a number, the
    // last Range would return a later one and differ.
    const int next = Random::Range(0, 1000);
    Random::InitState(22);
    EXPECT_EQ(spawner->spawns[static_cast<size_t>(spawner->DrawEntry(SpawnGroup::Boss))].Name(),
              "Boss");
    EXPECT_EQ(spawner->spawns[static_cast<size_t>(spawner->DrawEntry(SpawnGroup::Rain))].Name(),
              "FallingAttractor");
    EXPECT_EQ(Random::Range(0, 1000), next);
}

TEST_F(SpawnerInLevelTest, AWeightOfTwoComesOutTwiceAsOftenAndAnEmptyGroupIsOneErrorLine) {
    // With one weight raised to 2 the four obstacle weights sum to 5, so SteadyBlock should come
    // out 2/5 = 0.4 of the time and each other one 1/5 = 0.2.
    for (SpawnEntry& entry : spawner->spawns)
        if (entry.Name() == "SteadyBlock") entry.weight = 2;
    std::map<std::string, int> seen;
    for (int i = 0; i < 10000; ++i)
        ++seen[spawner->spawns[static_cast<size_t>(spawner->DrawEntry(SpawnGroup::Obstacle))]
                   .Name()];
    EXPECT_NEAR(seen["SteadyBlock"] / 10000.0, 0.4, 0.02);
    EXPECT_NEAR(seen["DriftingBlock"] / 10000.0, 0.2, 0.02);
    std::erase_if(spawner->spawns, [](const SpawnEntry& e) { return e.group == SpawnGroup::Rain; });
    // Clearing the log first makes the count cover only the rain call, which finds no entry left
    // in its group.
    Log::Clear();
    spawner->SpawnAttractorRain();
    EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace
}  // namespace upshot
