/*
 * Copies a template into a queue of waiting items and finds the way back for each item released.
 * Awake builds the queue and fills it once; after that Get refills it only when it is empty. The
 * parent link set at creation is what later leads an item back to its own pool.
 */
#include "pieces/QueuePool.h"

#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(QueuePool) {
    t.Field("prefab", &QueuePool::prefab);
    t.Field("refillCount", &QueuePool::refillCount);
    t.Method("Refill", &QueuePool::Refill);
    t.Method("InactiveCount", &QueuePool::InactiveCount);
}

void QueuePool::Awake() {
    instance = this;
    queue_ = std::make_unique<SceneObjectQueue>([this]() -> GameObject* {
        GameObject* item = Instantiate(prefab.get());
        // PoolOf recognises an item by this parent, so an item moved elsewhere counts as belonging
        // to the pool created last.
        if (item) item->transform()->SetParent(transform(), true);
        return item;
    });
    // A refill of nothing would leave every request empty-handed for good.
    if (refillCount < 1) {
        Log::Errorf("The pool {} has a refillCount of {}: it refills with one item instead", name(),
                    refillCount);
        refillCount = 1;
    }
    Refill();
}

void QueuePool::Refill() {
    if (!prefab) {
        Log::Errorf("The pool {} has no template to copy", name());
        return;
    }
    if (queue_) queue_->Fill(refillCount);
}

GameObject* QueuePool::Get() {
    if (!queue_) return nullptr;
    // Without a template the refill only logs, and the queue is still empty when it is asked
    // below.
    if (queue_->Count() == 0) Refill();
    return queue_->Get();
}

// A broken Shard comes back through its break animation and again at its timed Death.
bool QueuePool::Release(GameObject* item) { return queue_ && queue_->Release(item); }

bool QueuePool::IsQueued(const GameObject* item) const { return queue_ && queue_->Holds(item); }

QueuePool* QueuePool::PoolOf(const GameObject* item) {
    Transform* parent = item ? item->transform()->parent() : nullptr;
    if (parent)
        if (QueuePool* own = parent->gameObject()->GetComponent<QueuePool>()) return own;
    return instance.get();
}

void QueuePool::ReleaseToItsPool(GameObject* item) {
    QueuePool* pool = PoolOf(item);
    if (!pool) {
        Log::Errorf("{} has no pool to return to", item ? item->name : std::string("(nothing)"));
        return;
    }
    // The result is dropped on purpose: false means the item already waits here, and a second
    // release changes nothing.
    pool->Release(item);
}

}  // namespace upshot
