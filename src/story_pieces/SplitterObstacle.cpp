#include "story_pieces/SplitterObstacle.h"

#include "pieces/QueuePool.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "story_pieces/Shard.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 8;
constexpr float kReleaseDelay = 0.5f;  // s of game time between the bounce and the release
constexpr int kItemsPerRelease = 2;
constexpr int kCompanionContacts = 3;  // the companion goes once the count passes this
constexpr float kNearBelow = 2;        // units below the obstacle, the release band's edges
constexpr float kFarBelow = 3;
}  // namespace

// ReleaseShards is private: only delayed calls by name reach it.
struct SplitterObstacleMethods {
    static void (SplitterObstacle::*ReleaseShards())() { return &SplitterObstacle::ReleaseShards; }
};

UPSHOT_REFLECT(SplitterObstacle) {
    t.Field("companion", &SplitterObstacle::companion);
    t.Method("ReleaseShards", SplitterObstacleMethods::ReleaseShards());
}

void SplitterObstacle::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void SplitterObstacle::OnCountedContact(ContactResult result) {
    if (result == ContactResult::Bounced) Invoke("ReleaseShards", kReleaseDelay);
    if (hitCount > kCompanionContacts && companion) Destroy(companion.get());
}

void SplitterObstacle::ReleaseShards() {
    for (int i = 0; i < kItemsPerRelease; ++i) {
        GameObject* item = ReleaseBelow(kNearBelow, kFarBelow);
        if (!item) return;
        if (Shard* small = item->GetComponent<Shard>())
            small->MakeShortLived();
        else
            Log::Errorf("The pool {} handed {} an item without a Shard", itemPool->name(), name());
    }
}

}  // namespace upshot
