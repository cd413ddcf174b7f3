/*
 * Makes a group leave as one object: its own trigger touches do nothing, and Death sets the points
 * before the base Death runs. When enabled without a deactivateAction, it takes one that returns
 * it to the GameObjectPool on its parent.
 */
#include "obstacles_pooled/XXXs.h"

#include "obstacles_level/GameObjectPool.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kGroupPoints = 2;
constexpr float kDeathDelaySeconds = 0.2f;
}  // namespace

UPSHOT_REFLECT(XXXs) { t.Method("Death", &XXXs::Death); }

// The group keeps its hit count, animator and points: only its members count hits.
void XXXs::Init() {}

void XXXs::OnEnable() {
    OB::OnEnable();
    if (!deactivateAction) ReturnToQueuePool();
}

void XXXs::ReturnToQueuePool() {
    Transform* parent = transform()->parent();
    GameObjectPool* queue = parent ? parent->gameObject()->GetComponent<GameObjectPool>() : nullptr;
    if (!queue) return;
    // The action tests this Ref when it runs, and returns false if it is null by then.
    Ref<GameObjectPool> pool = queue;
    deactivateAction = [pool](OB* group) { return pool && pool->ReturnPool(group->gameObject()); };
}

void XXXs::OnTriggerEnter2D(Collider2D*) {}

void XXXs::Death() {
    point = kGroupPoints;
    OB::Death();
}

Routine XXXs::DeathDelay() {
    co_await WaitForSeconds{kDeathDelaySeconds};
    OB::Death();
}

}  // namespace upshot
