#include "obstacles_level/DEGPZBT.h"

#include "obstacles_level/DXJXSP.h"
#include "obstacles_level/GameObjectPool.h"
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

// GetJXSP is private: only delayed calls by name reach it.
struct DEGPZBTMethods {
    static void (DEGPZBT::*GetJXSP())() { return &DEGPZBT::GetJXSP; }
};

UPSHOT_REFLECT(DEGPZBT) {
    t.Field("DXJXSPPool", &DEGPZBT::DXJXSPPool);
    t.Field("DEGPZ", &DEGPZBT::DEGPZ);
    t.Method("GetJXSP", DEGPZBTMethods::GetJXSP());
}

void DEGPZBT::Init() {
    BaseObstacle::Init();
    requiredCount = kRequiredCount;
}

void DEGPZBT::OnTriggerEnter2D(Collider2D* other) {
    const ContactOutcome outcome = SpawnerContact(other);
    if (outcome == ContactOutcome::Ignored) return;
    if (outcome == ContactOutcome::Bounced) Invoke("GetJXSP", kReleaseDelay);
    if (hitCount > kCompanionContacts && DEGPZ) Destroy(DEGPZ.get());
}

void DEGPZBT::GetJXSP() {
    if (!DXJXSPPool) {
        Log::Errorf("{} has no DXJXSPPool to release from", name());
        return;
    }
    for (int i = 0; i < kItemsPerRelease; ++i) {
        GameObject* item = DXJXSPPool->GetFormPool();
        if (!item) return;
        const float y = transform()->position().y;
        item->transform()->SetPosition(
            {static_cast<float>(Random::Range(kXMin, kXEnd)), Random::Range(y - kNearBelow, y - kFarBelow), 0});
        if (DXJXSP* small = item->GetComponent<DXJXSP>())
            small->Is2Second();
        else
            Log::Errorf("The pool {} handed {} an item without a DXJXSP", DXJXSPPool->name(), name());
    }
}

}  // namespace upshot
