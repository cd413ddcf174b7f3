// QueuePool: first in, first out, refills when empty, and the groups of walkers that go back
// to the queue they came from.
#include "StoryObstacles.h"
#include "core/EventHandler.h"
#include "endless_pieces/Walker.h"
#include "endless_pieces/WalkerGroup.h"
#include "story_pieces/WalkerDropper.h"

namespace upshot {
namespace {

using QueuePoolTest = StoryObstacles;

// Items stay children of the pool while they are out, so Items gives the total and InactiveCount
// those waiting. With a refill of 2, two requests empty the queue and the third makes 4 items, of
// which one is left waiting.
TEST_F(QueuePoolTest, ItFillsOnCreationHandsOutOldestFirstAndRefillsWhenEmpty) {
    QueuePool* pool = PlacePool("WandererPool", 2);
    EXPECT_EQ(QueuePool::instance.get(), pool) << "the pool created last";
    ASSERT_EQ(pool->InactiveCount(), 2);
    for (Transform* item : pool->transform()->children())
        EXPECT_FALSE(item->gameObject()->activeSelf());
    GameObject* oldest = pool->transform()->GetChild(0)->gameObject();
    GameObject* first = pool->Get();
    EXPECT_EQ(first, oldest);
    EXPECT_TRUE(first->activeSelf());
    pool->Get();
    EXPECT_EQ(Items(pool), 2);
    GameObject* third = pool->Get();  // the third request refills two first
    EXPECT_EQ(Items(pool), 4);
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_TRUE(pool->Release(first));
    EXPECT_FALSE(pool->Release(first)) << "already waiting: the second return is ignored";
    EXPECT_EQ(pool->InactiveCount(), 2);
    // The queue now holds the fourth item, then the first one, so the returned item comes out at
    // the second request.
    EXPECT_NE(pool->Get(), first) << "the item returned last waits behind the older one";
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// A count of 0 or -3 is treated as 1. The first request takes the item made at creation and the
// next two refill one each, which gives 3 items; those refills must not repeat the error line.
TEST_F(QueuePoolTest, APrefabCountBelowOneIsOneErrorLineAndRefillsOneItemAtATime) {
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        Log::Clear();
        QueuePool* pool = PlacePool("WandererPool", count);
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_EQ(pool->InactiveCount(), 1);
        for (int request = 1; request <= 3; ++request) EXPECT_NE(pool->Get(), nullptr);
        EXPECT_EQ(Items(pool), 3);
        EXPECT_EQ(Log::ErrorCount(), 1);
    }
}

TEST_F(QueuePoolTest, APoolWithoutATemplateHandsOutNothingAndSaysSo) {
    GameObject* holder = GameObject::Create("EmptyPool", course->transform());
    // The holder is inactive while the component is added and set up, so the pool does not fill
    // before refillCount is in place; SetActive(true) below starts it.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<QueuePool>();
    pool->refillCount = 2;
    Log::Clear();
    holder->SetActive(true);
    EXPECT_EQ(pool->Get(), nullptr);
    // At least one line, since both the activation and the request may report the missing
    // template.
    EXPECT_GE(Log::ErrorCount(), 1);
}

// The instance points to the pool created last, here the wrong one for the shard. An item returned
// through it would leave 0 waiting in the first pool and 2 in the second, instead of 1 and 1.
TEST_F(QueuePoolTest, ReleasedItemsGoBackToTheirOwnPoolWhenAnotherWasCreatedLater) {
    QueuePool* smallOnes = PlacePool("ShardPool", 1);
    QueuePool* wanderers = PlacePool("WandererPool", 1);
    ASSERT_EQ(QueuePool::instance.get(), wanderers);
    GameObject* small = smallOnes->Get();
    small->GetComponent<StoryObstacle>()->Death();
    EXPECT_EQ(smallOnes->InactiveCount(), 1);
    EXPECT_EQ(wanderers->InactiveCount(), 1);
}

TEST_F(QueuePoolTest,
       AGroupReleasedByAReleasingObstacleGoesBackToItsQueueWhenAMemberBreaksOrTheBallDies) {
    QueuePool* pool = PlacePool("WalkerGroupPool", 1);
    auto* hive = Place<WalkerDropper>("WalkerDropper");
    hive->itemPool = pool;
    Touch(hive);
    // The groups come half a second after the contact, so the wait is slightly longer.
    StepSeconds(0.55f);
    ASSERT_FALSE(Out(pool).empty());
    GameObject* group = Out(pool)[0];
    // The hits go to a member, not to the group: the group has to be returned as a whole when one
    // of its walkers has broken.
    Walker* member = group->GetComponentInChildren<Walker>();
    ASSERT_NE(member, nullptr);
    member->OnHit(ballCollider);
    member->OnHit(ballCollider);  // a member needs two hits
    StepSeconds(0.5f);            // its break animation ends in the group's Death
    EXPECT_FALSE(group->activeSelf());
    EXPECT_TRUE(pool->IsQueued(group));

    GameObject* again = pool->Get();
    ASSERT_TRUE(again->activeSelf());
    // No frame runs after the event, so the group has to go back to its queue within Raise itself.
    EventHandler::PlayerDeath.Raise();
    EXPECT_FALSE(again->activeSelf());
    EXPECT_TRUE(pool->IsQueued(again));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace upshot
