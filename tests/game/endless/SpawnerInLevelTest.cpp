#include "EndlessLevel.h"
#include "core/EventHandler.h"
#include "endless/BossHud.h"
#include "endless/EndlessSpawner.h"
#include "endless_pieces/Boss.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "endless_pieces/EndlessObstacle.h"
#include "endless_pieces/EndlessObstaclePool.h"

namespace upshot {
namespace {

struct SpawnerInLevelTest : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        spawner = FindObjectOfType<EndlessSpawner>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_EQ(spawner->pools.size(), 11u);
    }
    int OutIn(std::initializer_list<int> slots) const {
        int out = 0;
        for (int slot : slots) out += spawner->pools[static_cast<size_t>(slot)]->ActiveCount();
        return out;
    }
    int Plain() const { return OutIn({0, 1, 2, 9}); }
    int Props() const { return OutIn({3, 4, 5, 6, 10}); }

    EndlessSpawner* spawner = nullptr;
};

TEST_F(SpawnerInLevelTest, BatchesHoldTwoToFourObstaclesAboveTheBallAndAtMostThreeProps) {
    int sizes[5] = {};
    for (int batch = 0; batch < 60; ++batch) {
        const int plainBefore = Plain(), propsBefore = Props();
        const size_t recordedBefore = spawner->takenPositions.size();
        spawner->Spawn();
        const int placed = Plain() - plainBefore;
        ASSERT_GE(placed, 2);
        ASSERT_LE(placed, 4);
        ++sizes[placed];
        EXPECT_LE(Props() - propsBefore, 3);
        EXPECT_EQ(spawner->takenPositions.size(), recordedBefore + static_cast<size_t>(placed));
        const float ballY = ball->transform()->position().y;
        for (size_t i = recordedBefore; i < spawner->takenPositions.size(); ++i) {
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
    for (EndlessObstacle* ob : spawner->GetComponentsInChildren<EndlessObstacle>())
        if (ob->gameObject()->activeInHierarchy()) first = ob;
    ASSERT_NE(first, nullptr);
    const float before = first->transform()->position().y;
    const float spawnerBefore = spawner->transform()->position().y;
    spawner->SpawnBoss(0);
    const float rise = spawner->transform()->position().y - spawnerBefore;
    EXPECT_NEAR(first->transform()->position().y - before, rise, 1e-3f);
    EXPECT_TRUE(spawner->isBoss);
    EventHandler::CallPlayerDeathEvent();
    EXPECT_FALSE(spawner->isBoss);
    EXPECT_TRUE(spawner->takenPositions.empty());
}

TEST_F(SpawnerInLevelTest, WhileABossIsOutTheHudShowsItsHealthAndWhereItIs) {
    auto* hud = FindObjectOfType<BossHud>();
    ASSERT_NE(hud, nullptr);
    Step();
    EXPECT_FALSE(hud->healthSlot->activeSelf());
    EXPECT_FALSE(hud->peek->gameObject()->activeSelf());
    spawner->SpawnBoss(0);
    Step();
    Boss* boss = Boss::Active();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(hud->healthSlot->activeSelf()) << "the boss's banner has the screen first";
    EXPECT_FALSE(hud->peek->gameObject()->activeSelf());
    Step(static_cast<int>((hud->entranceDelay + hud->slideSeconds) * 144) + 2);
    EXPECT_TRUE(hud->healthSlot->activeSelf());
    EXPECT_TRUE(hud->peek->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hud->healthFill->localScale().x, 1);
    EXPECT_EQ(hud->hitsLeftText->text, "15");
    boss->SetHitCount(6);
    Step();
    EXPECT_FLOAT_EQ(hud->healthFill->localScale().x, 9.0f / 15);
    EXPECT_EQ(hud->hitsLeftText->text, "9");
    EXPECT_GT(hud->peek->localScale().x, 1.1f) << "the picture jolts with the hit";
    // The picture stands below the HUD band, at the boss's place across the field.
    const Vector3 seen = Camera::main()->WorldToScreenPoint(boss->transform()->position());
    EXPECT_NEAR(hud->peek->position().x, seen.x, 1);
    EXPECT_GT(seen.y, Input::screenSize().y) << "the boss itself is still above the view";
    EventHandler::CallPlayerDeathEvent();
    Step();
    EXPECT_EQ(Boss::Active(), nullptr);
    EXPECT_FALSE(hud->healthSlot->activeSelf());
    EXPECT_FALSE(hud->peek->gameObject()->activeSelf());
}

}  // namespace
}  // namespace upshot
