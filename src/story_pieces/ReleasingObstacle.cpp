/*
 * Runs a contact through the shared count under the releasing rule, carries out a break if one is
 * due, and then lets the kind release its items. ReleaseBelow is the helper a kind calls for that,
 * once per item.
 */
#include "story_pieces/ReleasingObstacle.h"

#include "pieces/QueuePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kXMin = -5;  // release x: a whole unit in [kXMin, kXEnd)
constexpr int kXEnd = 5;
}  // namespace

UPSHOT_REFLECT(ReleasingObstacle) { t.Field("itemPool", &ReleasingObstacle::itemPool); }

void ReleasingObstacle::OnTriggerEnter2D(Collider2D* other) {
    const Contact contact = CountContact(other, kReleasingCounting);
    if (contact.outcome.result == ContactResult::Ignored) return;
    if (contact.outcome.result == ContactResult::Breaks) {
        PlaySound("BreakPZ");
        BreakWithExplosion(contact);
        GiveBreakEnergy(contact);
    }
    // Runs for bounces and breaks alike, and hitCount already includes this contact.
    OnCountedContact(contact.outcome.result);
}

GameObject* ReleasingObstacle::ReleaseBelow(float nearBelow, float farBelow) {
    if (!itemPool) {
        Log::Errorf("{} has no itemPool to release from", name());
        return nullptr;
    }
    GameObject* item = itemPool->Get();
    if (!item) return nullptr;
    const float y = transform()->position().y;
    // Only y depends on the obstacle; x is one of ten columns, -5 to 4, wherever the obstacle
    // stands.
    item->transform()->SetPosition({static_cast<float>(Random::Range(kXMin, kXEnd)),
                                    Random::Range(y - nearBelow, y - farBelow), 0});
    return item;
}

}  // namespace upshot
