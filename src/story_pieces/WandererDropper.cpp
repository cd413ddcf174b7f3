#include "story_pieces/WandererDropper.h"

#include "story_pieces/QueuePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 6;
constexpr int kItemsPerContact = 2;
constexpr float kNearBelow = 5;  // units below the obstacle, the release band's edges
constexpr float kFarBelow = 15;
constexpr int kXMin = -5;        // release x: a whole unit in [kXMin, kXEnd)
constexpr int kXEnd = 5;
}  // namespace

UPSHOT_REFLECT(WandererDropper) { t.Field("wandererPool", &WandererDropper::wandererPool); }

void WandererDropper::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void WandererDropper::OnTriggerEnter2D(Collider2D* other) {
    if (SpawnerContact(other) == ContactOutcome::Ignored) return;
    for (int i = 0; i < kItemsPerContact; ++i) ReleaseWanderers();
}

void WandererDropper::ReleaseWanderers() {
    if (!wandererPool) {
        Log::Errorf("{} has no wandererPool to release from", name());
        return;
    }
    GameObject* item = wandererPool->GetFromPool();
    if (!item) return;
    const float y = transform()->position().y;
    item->transform()->SetPosition(
        {static_cast<float>(Random::Range(kXMin, kXEnd)), Random::Range(y - kNearBelow, y - kFarBelow), 0});
}

}  // namespace upshot
