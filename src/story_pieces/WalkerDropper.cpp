#include "story_pieces/WalkerDropper.h"

#include "story_pieces/QueuePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 10;
constexpr float kReleaseDelay = 0.5f;  // s of game time between the contact and each release
constexpr int kGroupsMin = 1;          // groups per contact: a whole number in [kGroupsMin, kGroupsEnd)
constexpr int kGroupsEnd = 3;
constexpr float kNearBelow = 1;        // units below the obstacle, the release band's edges
constexpr float kFarBelow = 2;
constexpr int kXMin = -5;              // release x: a whole unit in [kXMin, kXEnd)
constexpr int kXEnd = 5;
}  // namespace

// ReleaseWalkerGroup is private: only delayed calls by name reach it.
struct WalkerDropperMethods {
    static void (WalkerDropper::*ReleaseWalkerGroup())() { return &WalkerDropper::ReleaseWalkerGroup; }
};

UPSHOT_REFLECT(WalkerDropper) {
    t.Field("walkerGroupPool", &WalkerDropper::walkerGroupPool);
    t.Method("ReleaseWalkerGroup", WalkerDropperMethods::ReleaseWalkerGroup());
}

void WalkerDropper::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void WalkerDropper::OnTriggerEnter2D(Collider2D* other) {
    if (SpawnerContact(other) == ContactOutcome::Ignored) return;
    const int groups = Random::Range(kGroupsMin, kGroupsEnd);
    for (int i = 0; i < groups; ++i) Invoke("ReleaseWalkerGroup", kReleaseDelay);
}

void WalkerDropper::ReleaseWalkerGroup() {
    if (!walkerGroupPool) {
        Log::Errorf("{} has no walkerGroupPool to release from", name());
        return;
    }
    GameObject* group = walkerGroupPool->GetFromPool();
    if (!group) return;
    const float y = transform()->position().y;
    group->transform()->SetPosition(
        {static_cast<float>(Random::Range(kXMin, kXEnd)), Random::Range(y - kNearBelow, y - kFarBelow), 0});
    // The members read their walking direction when the group is activated, above: this scale
    // only steers them from the group's next release on.
    const bool mirrored = Random::Range(-1, 1) == -1;
    group->transform()->SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
}

}  // namespace upshot
