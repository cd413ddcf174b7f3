#include "story_pieces/SplitterObstacle.h"

#include "story_pieces/Shard.h"
#include "story_pieces/QueuePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 8;
constexpr float kReleaseDelay = 0.5f;  // s of game time between the bounce and the release
constexpr int kItemsPerRelease = 2;
constexpr int kCompanionContacts = 3;  // the companion goes once the count passes this
constexpr float kNearBelow = 2;        // units below the obstacle, the release band's edges
constexpr float kFarBelow = 3;
constexpr int kXMin = -5;              // release x: a whole unit in [kXMin, kXEnd)
constexpr int kXEnd = 5;
}  // namespace

// ReleaseShards is private: only delayed calls by name reach it.
struct SplitterObstacleMethods {
    static void (SplitterObstacle::*ReleaseShards())() { return &SplitterObstacle::ReleaseShards; }
};

UPSHOT_REFLECT(SplitterObstacle) {
    t.Field("shardPool", &SplitterObstacle::shardPool);
    t.Field("companion", &SplitterObstacle::companion);
    t.Method("ReleaseShards", SplitterObstacleMethods::ReleaseShards());
}

void SplitterObstacle::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void SplitterObstacle::OnTriggerEnter2D(Collider2D* other) {
    const ContactOutcome outcome = SpawnerContact(other);
    if (outcome == ContactOutcome::Ignored) return;
    if (outcome == ContactOutcome::Bounced) Invoke("ReleaseShards", kReleaseDelay);
    if (hitCount > kCompanionContacts && companion) Destroy(companion.get());
}

void SplitterObstacle::ReleaseShards() {
    if (!shardPool) {
        Log::Errorf("{} has no shardPool to release from", name());
        return;
    }
    for (int i = 0; i < kItemsPerRelease; ++i) {
        GameObject* item = shardPool->GetFromPool();
        if (!item) return;
        const float y = transform()->position().y;
        item->transform()->SetPosition(
            {static_cast<float>(Random::Range(kXMin, kXEnd)), Random::Range(y - kNearBelow, y - kFarBelow), 0});
        if (Shard* small = item->GetComponent<Shard>())
            small->MakeShortLived();
        else
            Log::Errorf("The pool {} handed {} an item without a Shard", shardPool->name(), name());
    }
}

}  // namespace upshot
