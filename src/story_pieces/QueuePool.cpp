/*
 * Keeps a first-in, first-out queue of switched-off copies of one template and makes more only
 * when the queue runs dry. Refill parents each copy to the pool, and that parent link is how
 * PoolOf later finds the way home. Return switches an item off and queues it; GetFromPool takes it
 * out and switches it on.
 */
#include "story_pieces/QueuePool.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(QueuePool) {
    t.Field("prefab", &QueuePool::prefab);
    t.Field("refillCount", &QueuePool::refillCount);
    t.Method("Refill", &QueuePool::Refill);
    t.Method("AvailableCount", &QueuePool::AvailableCount);
}

void QueuePool::Awake() {
    // Each pool that wakes overwrites this, so the last one to wake serves items whose parent has
    // no pool.
    instance = this;
    // A refill of nothing would leave every request empty-handed for good.
    if (refillCount < 1) {
        Log::Errorf("The pool {} has a refillCount of {}: it refills with one item instead", name(), refillCount);
        refillCount = 1;
    }
    Refill();
}

void QueuePool::Refill() {
    if (!prefab) {
        Log::Errorf("The pool {} has no template to copy", name());
        return;
    }
    // With a refillCount of 5, an empty pool makes five copies, hands out the first and keeps four
    // waiting.
    for (int i = 0; i < refillCount; ++i) {
        GameObject* item = Instantiate(prefab.get());
        if (!item) return;
        item->transform()->SetParent(transform(), true);
        Return(item);
    }
}

GameObject* QueuePool::GetFromPool() {
    if (availableObjects.empty()) Refill();
    while (!availableObjects.empty()) {
        GameObject* item = availableObjects.front().get();
        // The item leaves the queue before it is handed out, so IsQueued is false for it and its
        // next Return is accepted.
        availableObjects.pop_front();
        if (!item) continue;  // destroyed by someone else while it waited
        item->SetActive(true);
        return item;
    }
    return nullptr;
}

bool QueuePool::Return(GameObject* item) {
    // A broken Shard comes back through its break animation and again at its timed Death.
    if (!item || IsQueued(item)) return false;
    item->SetActive(false);
    availableObjects.emplace_back(item);
    return true;
}

// Compares against each waiting item in turn, so a Return costs more as the queue grows.
bool QueuePool::IsQueued(const GameObject* item) const {
    return std::any_of(availableObjects.begin(), availableObjects.end(),
                       [item](const Ref<GameObject>& queued) { return queued.get() == item; });
}

QueuePool* QueuePool::PoolOf(const GameObject* item) {
    Transform* parent = item ? item->transform()->parent() : nullptr;
    if (parent)
        if (QueuePool* own = parent->gameObject()->GetComponent<QueuePool>()) return own;
    return instance.get();
}

// A null item falls through to the shared instance, whose Return refuses it; the error line
// appears only when there is no pool at all.
void QueuePool::ReturnToItsPool(GameObject* item) {
    QueuePool* pool = PoolOf(item);
    if (!pool) {
        Log::Errorf("{} has no pool to return to", item ? item->name : std::string("(nothing)"));
        return;
    }
    pool->Return(item);
}

}  // namespace upshot
