#include <gtest/gtest.h>

#include "endless/EndlessSpawner.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

/// A spawner without templates: placement bookkeeping and the draws need no pools.
struct SpawnerTest : ::testing::Test {
    void SetUp() override {
        Random::InitState(7);
        GameObject* ball = GameObject::Create("Ball", nullptr);
        ball->transform()->SetPosition({0, 10, 0});
        spawner = GameObject::Create("Spawner", nullptr)->AddComponent<EndlessSpawner>();
        spawner->playerTrans = ball->transform();
    }
    World world;
    EndlessSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, PlacesLieInTheBandAboveTheBallAndKeepTheirSpacing) {
    for (int i = 0; i < 20; ++i) {
        Vector3 p = spawner->PickFreePosition();
        EXPECT_GE(p.x, -4.5f);
        EXPECT_LE(p.x, 4.5f);
        EXPECT_GE(p.y, 28.0f);
        EXPECT_LE(p.y, 46.0f);
    }
    ASSERT_EQ(spawner->takenPositions.size(), 20u);
    // The last place was tested against every earlier one.
    for (size_t i = 0; i + 1 < spawner->takenPositions.size(); ++i)
        EXPECT_GE(Vector3::Distance(spawner->takenPositions.back(), spawner->takenPositions[i]),
                  2.0f);
}

TEST_F(SpawnerTest, JudgePosEndsWhenTheBandIsFull) {
    // The band holds far fewer than 400 places 2 units apart: the redraws must give up.
    for (int i = 0; i < 400; ++i) spawner->PickFreePosition();
    EXPECT_EQ(spawner->takenPositions.size(), 400u);
}

TEST_F(SpawnerTest, RemovePosForgetsOnlyAnExactlyEqualEntry) {
    Vector3 a = spawner->PickFreePosition();
    Vector3 b = spawner->PickFreePosition();
    spawner->RemovePos({a.x + 0.001f, a.y, 0});
    EXPECT_EQ(spawner->takenPositions.size(), 2u);
    spawner->RemovePos(a);
    ASSERT_EQ(spawner->takenPositions.size(), 1u);
    EXPECT_EQ(spawner->takenPositions[0].y, b.y);
    spawner->isBoss = true;
    spawner->ForgetPositions();
    EXPECT_TRUE(spawner->takenPositions.empty());
    EXPECT_FALSE(spawner->isBoss);
}

TEST_F(SpawnerTest, WeightedDrawHitsEveryIndexAndFallsBackToZero) {
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) ++seen[spawner->rand({10, 5, 1, 84}, 100)];
    EXPECT_NEAR(seen[0], 400, 80);
    EXPECT_NEAR(seen[1], 200, 60);
    EXPECT_GT(seen[2], 10);
    EXPECT_NEAR(seen[3], 3360, 120);
    // A table summing below the total: draws at or above its sum give 0.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(spawner->rand({0, 1}, 1000) == 1 ? 1 : 0, 0);
}

TEST_F(SpawnerTest, PropRainGrowsWithTheBossScore) {
    // boss score → props per rain, seconds between rains
    const struct {
        int point;
        int count;
        float interval;
    } cases[] = {{100, 1, 3.75f}, {499, 1, 2.7525f}, {500, 2, 2.75f},
                 {1000, 4, 1.5f}, {1600, 6, 0.0f},   {2000, 8, -1.0f}};
    for (auto c : cases) {
        spawner->point = c.point;
        EXPECT_EQ(spawner->RainCount(), c.count) << c.point;
        EXPECT_FLOAT_EQ(spawner->RainInterval(), c.interval) << c.point;
    }
}

}  // namespace
}  // namespace upshot
