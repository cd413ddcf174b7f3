// The obstacles that release smaller ones from their queue pools.
#include <cmath>

#include "StoryObstacles.h"
#include "story_pieces/Shard.h"
#include "story_pieces/SplitterObstacle.h"
#include "story_pieces/WalkerDropper.h"
#include "story_pieces/WandererDropper.h"
#include "story_pieces/WanderingShard.h"

namespace upshot {
namespace {

struct ReleasingObstacleTest : StoryObstacles {
    /// The x of a released item: a whole unit from -5 to 4.
    static void ExpectReleaseX(float x) {
        EXPECT_EQ(x, std::round(x));
        EXPECT_GE(x, -5);
        EXPECT_LE(x, 4);
    }
    static void ExpectBelow(GameObject* item, float top, float near, float far) {
        const Vector3 p = item->transform()->position();
        ExpectReleaseX(p.x);
        EXPECT_LE(p.y, top - near);
        EXPECT_GE(p.y, top - far);
        EXPECT_EQ(p.z, 0);
    }
};

TEST_F(ReleasingObstacleTest,
       DEGPZBTReleasesTwoShortLivedItemsPerBounceAndDropsItsCompanionAtContactFour) {
    QueuePool* pool = PlacePool("ShardPool", 4);
    StoryObstacle* plate = Place("GuardPlate", {0, 97, 0}, 2);
    auto* hive = Place<SplitterObstacle>("SplitterObstacle", {0, 100, 0});
    hive->itemPool = pool;
    hive->companion = plate->gameObject();
    Ref<GameObject> companionPlate = plate->gameObject();
    ball->invincible = true;  // ignored: it bounces like any other ball
    for (int contact = 1; contact <= 7; ++contact) {
        SCOPED_TRACE(contact);
        body->SetVelocity({3, 5});
        Touch(hive);
        EXPECT_EQ(body->velocity(), Vector2(-3, -5));
        StepSeconds(0.45f);
        EXPECT_TRUE(Out(pool).empty()) << "not before half a second";
        EXPECT_EQ(static_cast<bool>(companionPlate), contact < 4);
        StepSeconds(0.1f);
        const std::vector<GameObject*> out = Out(pool);
        ASSERT_EQ(out.size(), 2u);
        for (GameObject* item : out) {
            ExpectBelow(item, 100, 2, 3);
            EXPECT_TRUE(item->GetComponent<Shard>()->shortLived);
        }
        StepSeconds(2);  // the short-lived items have gone back
        EXPECT_TRUE(Out(pool).empty());
    }
    EXPECT_EQ(Played("BreakPZ"), 0);
    Touch(hive);
    EXPECT_EQ(Played("BreakPZ"), 1);
    EXPECT_TRUE(Breaking(hive));
    EXPECT_FALSE(hive->IsInvoking("ReleaseShards")) << "the breaking contact releases nothing";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ReleasingObstacleTest, AShortLivedItemBrokenEarlyGivesNoEnergyAndIsQueuedOnlyOnce) {
    QueuePool* pool = PlacePool("ShardPool", 2);
    auto* hive = Place<SplitterObstacle>("SplitterObstacle");
    hive->itemPool = pool;
    Touch(hive);
    StepSeconds(0.55f);
    ASSERT_EQ(Out(pool).size(), 2u);
    auto* small = Out(pool)[0]->GetComponent<Shard>();
    SetEnergy(1);
    const int explosions = Explosions();
    for (int i = 0; i < 3; ++i) Touch(small);
    EXPECT_TRUE(Breaking(small));
    EXPECT_EQ(Explosions(), explosions + 1);
    EXPECT_EQ(Energy(), 1);
    StepSeconds(0.5f);  // its break animation hands it back
    EXPECT_FALSE(small->gameObject()->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 1);
    StepSeconds(1.5f);  // the timed Death of both: the broken one's second return is ignored
    EXPECT_EQ(pool->InactiveCount(), 2);
    EXPECT_EQ(Items(pool), 2);
    // A reused item keeps its count from its earlier life: one contact breaks it now.
    GameObject* first = pool->Get();
    GameObject* second = pool->Get();
    EXPECT_NE(first, second);
    auto* again =
        small->gameObject() == first ? first->GetComponent<Shard>() : second->GetComponent<Shard>();
    Touch(again);
    EXPECT_TRUE(Breaking(again));
}

TEST_F(ReleasingObstacleTest, ReleasesOneOrTwoGroupsPerContactAndNothingOnceDestroyed) {
    QueuePool* pool = PlacePool("WalkerGroupPool", 2);
    auto* hive = Place<WalkerDropper>("WalkerDropper");
    hive->itemPool = pool;
    ball->invincible = true;
    size_t released = 0;
    bool sawOne = false, sawTwo = false;
    for (int contact = 1; contact <= 9; ++contact) {
        SCOPED_TRACE(contact);
        Touch(hive);
        EXPECT_FALSE(Breaking(hive));
        StepSeconds(0.55f);
        const size_t now = Out(pool).size();
        const size_t more = now - released;
        EXPECT_TRUE(more == 1 || more == 2) << more;
        sawOne = sawOne || more == 1;
        sawTwo = sawTwo || more == 2;
        released = now;
    }
    EXPECT_TRUE(sawOne && sawTwo);
    for (GameObject* group : Out(pool)) {
        ExpectBelow(group, 100, 1, 2);
        const float mirror = group->transform()->localScale().x;
        EXPECT_TRUE(mirror == 1 || mirror == -1) << mirror;
    }
    Ref<GameObject> object = hive->gameObject();
    Touch(hive);  // the tenth breaks it, and still schedules its groups...
    EXPECT_TRUE(Breaking(hive));
    EXPECT_EQ(Played("BreakPZ"), 1);
    EXPECT_TRUE(hive->IsInvoking("ReleaseWalkerGroup"));
    StepSeconds(0.6f);  // ...which never come: the break animation destroyed it first
    EXPECT_FALSE(object);
    EXPECT_EQ(Out(pool).size(), released);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ReleasingObstacleTest, DYGPZReleasesTwoWanderersAtOnceOnEveryContactTheBreakingOneIncluded) {
    QueuePool* pool = PlacePool("WandererPool", 3);
    auto* hive = Place<WandererDropper>("WandererDropper");
    hive->itemPool = pool;
    ball->invincible = true;
    for (int contact = 1; contact <= 6; ++contact) {
        SCOPED_TRACE(contact);
        body->SetVelocity({3, 5});
        Touch(hive);
        EXPECT_EQ(Out(pool).size(), 2u * contact);
        EXPECT_EQ(Breaking(hive), contact == 6);
        EXPECT_EQ(body->velocity(), contact < 6 ? Vector2(-3, -5) : Vector2(3, 5));
    }
    EXPECT_EQ(Played("BreakPZ"), 1);
    for (GameObject* item : Out(pool)) {
        // Placed after its activation: its home is where it waited, not where it was released.
        const Vector3 p = item->transform()->position();
        ExpectReleaseX(p.x);
        EXPECT_LE(p.y, 100 - 5 + 0.01f);  // it may already have slid sideways, never up or down
        EXPECT_GE(p.y, 100 - 15 - 0.01f);
    }
    Touch(hive, companion);
    EXPECT_EQ(Out(pool).size(), 12u) << "only the ball releases";
    EXPECT_EQ(Items(pool), 12) << "four refills of three";
}

}  // namespace
}  // namespace upshot
