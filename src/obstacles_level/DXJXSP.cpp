/*
 * A pooled obstacle that can be given a time limit. A break always shows the explosion but gives
 * energy only to items without the limit, and Death is registered by name because Is2Second
 * schedules it through Invoke.
 */
#include "obstacles_level/DXJXSP.h"

#include "obstacles_level/GameObjectPool.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 3;
constexpr float kShortLifeSeconds = 2;  // game time a released item stays out
}  // namespace

UPSHOT_REFLECT(DXJXSP) {
    t.Field("is2Second", &DXJXSP::is2Second);
    t.Method("Is2Second", &DXJXSP::Is2Second);
    t.Method("Death", &DXJXSP::Death);
}

void DXJXSP::Init() {
    BaseObstacle::Init();
    requiredCount = kRequiredCount;
}

void DXJXSP::Is2Second() {
    is2Second = true;
    Invoke("Death", kShortLifeSeconds);
}

void DXJXSP::OnTriggerEnter2D(Collider2D* other) {
    // True lets an invincible ball break it on the first contact instead of the third.
    const Contact contact = CountContact(other, true);
    if (contact.outcome != ContactOutcome::Breaking) return;
    BreakWithExplosion(contact.ball);
    if (!is2Second) GiveBreakEnergy();
}

void DXJXSP::Death() {
    GameObjectPool::ReturnToItsPool(gameObject());
}

}  // namespace upshot
