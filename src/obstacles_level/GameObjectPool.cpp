/*
 * Keeps a first-in, first-out queue of inactive copies of one template and lends them out.
 * GetFormPool takes from the front and refills an empty queue, and ReturnPool appends at the back.
 * Copies are created as children of their pool, and that parent link is how ReturnToItsPool finds
 * the right queue.
 */
#include "obstacles_level/GameObjectPool.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(GameObjectPool) {
    t.Field("Prefabs", &GameObjectPool::Prefabs);
    t.Field("prefabCount", &GameObjectPool::prefabCount);
    t.Method("FillPoor", &GameObjectPool::FillPoor);
    t.Method("AvailableCount", &GameObjectPool::AvailableCount);
}

void GameObjectPool::Awake() {
    // The fallback for PoolOf when an item's parent is not a pool; the pool that woke last holds
    // this place.
    instance = this;
    // A refill of nothing would leave every request empty-handed for good.
    if (prefabCount < 1) {
        Log::Errorf("The pool {} has a prefabCount of {}: it refills with one item instead", name(), prefabCount);
        prefabCount = 1;
    }
    FillPoor();
}

void GameObjectPool::FillPoor() {
    if (!Prefabs) {
        Log::Errorf("The pool {} has no template to copy", name());
        return;
    }
    for (int i = 0; i < prefabCount; ++i) {
        GameObject* item = Instantiate(Prefabs.get());
        if (!item) return;
        // PoolOf reads this parent when the item comes back.
        item->transform()->SetParent(transform(), true);
        // New copies take the same path as returned ones, so they are deactivated and queued
        // alike.
        ReturnPool(item);
    }
}

// With a prefabCount of 5 and all five items out, the sixth request creates five more and leaves
// four waiting. Null means there was nothing to hand out, for example without a template, so
// callers have to check.
GameObject* GameObjectPool::GetFormPool() {
    if (availableObjects.empty()) FillPoor();
    while (!availableObjects.empty()) {
        GameObject* item = availableObjects.front().get();
        availableObjects.pop_front();
        if (!item) continue;  // destroyed by someone else while it waited
        item->SetActive(true);
        return item;
    }
    return nullptr;
}

bool GameObjectPool::ReturnPool(GameObject* item) {
    // A broken DXJXSP comes back through its break animation and again at its timed Death.
    if (!item || IsQueued(item)) return false;
    item->SetActive(false);
    availableObjects.emplace_back(item);
    return true;
}

// Searches the whole queue; without this check an item returned twice would be queued twice and
// could be lent to two takers at once.
bool GameObjectPool::IsQueued(const GameObject* item) const {
    return std::any_of(availableObjects.begin(), availableObjects.end(),
                       [item](const Ref<GameObject>& queued) { return queued.get() == item; });
}

// The parent's own pool wins over the shared instance, which matters once a scene has several
// pools.
GameObjectPool* GameObjectPool::PoolOf(const GameObject* item) {
    Transform* parent = item ? item->transform()->parent() : nullptr;
    if (parent)
        if (GameObjectPool* own = parent->gameObject()->GetComponent<GameObjectPool>()) return own;
    return instance.get();
}

void GameObjectPool::ReturnToItsPool(GameObject* item) {
    GameObjectPool* pool = PoolOf(item);
    if (!pool) {
        Log::Errorf("{} has no pool to return to", item ? item->name : std::string("(nothing)"));
        return;
    }
    pool->ReturnPool(item);
}

}  // namespace upshot
