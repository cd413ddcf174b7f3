/*
 * Gives a pooled group its way back and its score: enabling it settles which pool takes it back,
 * and Death fixes the points before the base Death runs.
 */
#include "endless_pieces/WalkerGroup.h"

#include "pieces/QueuePool.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kGroupPoints = 2;
constexpr float kDeathDelaySeconds = 0.2f;
}  // namespace

UPSHOT_REFLECT(WalkerGroup) { t.Method("Death", &WalkerGroup::Death); }

// The group keeps its hit count, animator and points: only its members count hits.
void WalkerGroup::Init() {}

void WalkerGroup::OnEnable() {
    EndlessObstacle::OnEnable();
    // A release action that is already set wins; the parent's queue is only the fallback.
    if (!deactivateAction) ReturnToQueuePool();
}

void WalkerGroup::ReturnToQueuePool() {
    Transform* parent = transform()->parent();
    QueuePool* queue = parent ? parent->gameObject()->GetComponent<QueuePool>() : nullptr;
    if (!queue) return;
    Ref<QueuePool> pool = queue;
    // The pool is tested when the action runs, so one gone by then yields false instead of a call
    // through null.
    deactivateAction = [pool](EndlessObstacle* group) {
        return pool && pool->Release(group->gameObject());
    };
}

void WalkerGroup::OnTriggerEnter2D(Collider2D*) {}

void WalkerGroup::Death() {
    point = kGroupPoints;
    EndlessObstacle::Death();
}

Routine WalkerGroup::DeathDelay() {
    co_await WaitForSeconds{kDeathDelaySeconds};
    EndlessObstacle::Death();
}

}  // namespace upshot
