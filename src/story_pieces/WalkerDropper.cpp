#include "story_pieces/WalkerDropper.h"

#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 10;
constexpr float kReleaseDelay = 0.5f;  // s of game time between the contact and each release
constexpr int kGroupsMin = 1;  // groups per contact: a whole number in [kGroupsMin, kGroupsEnd)
constexpr int kGroupsEnd = 3;
constexpr float kNearBelow = 1;  // units below the obstacle, the release band's edges
constexpr float kFarBelow = 2;
}  // namespace

// ReleaseWalkerGroup is private: only delayed calls by name reach it.
struct WalkerDropperMethods {
    static void (WalkerDropper::*ReleaseWalkerGroup())() {
        return &WalkerDropper::ReleaseWalkerGroup;
    }
};

UPSHOT_REFLECT(WalkerDropper) {
    t.Method("ReleaseWalkerGroup", WalkerDropperMethods::ReleaseWalkerGroup());
}

void WalkerDropper::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void WalkerDropper::OnCountedContact(ContactResult) {
    const int groups = Random::Range(kGroupsMin, kGroupsEnd);
    for (int i = 0; i < groups; ++i) Invoke("ReleaseWalkerGroup", kReleaseDelay);
}

void WalkerDropper::ReleaseWalkerGroup() {
    GameObject* group = ReleaseBelow(kNearBelow, kFarBelow);
    if (!group) return;
    // The members read their walking direction when the group is activated, above: this scale
    // only steers them from the group's next release on.
    const bool mirrored = Random::Range(-1, 1) == -1;
    group->transform()->SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
}

}  // namespace upshot
