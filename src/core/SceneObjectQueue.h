#pragma once
// SceneObjectQueue: scene objects kept inactive and handed out oldest first, on the engine's
// ObjectPool. Like every pool of the game it hands out with Get and takes back with Release. It
// grows only when asked (Fill) and never destroys an item; an item destroyed by someone else while
// it waits is passed over.
#include <climits>
#include <functional>

#include "platform/pool/ObjectPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class SceneObjectQueue {
public:
    /// `make` copies one item (nullptr when it cannot); the queue deactivates it and keeps it.
    explicit SceneObjectQueue(std::function<GameObject*()> make)
        : pool_([make = std::move(make)] { return Ref<GameObject>(make()); },
                [](Ref<GameObject> item) {
                    if (item) item->SetActive(true);
                },
                [](Ref<GameObject> item) {
                    if (item) item->SetActive(false);
                },
                {}, false, 16, INT_MAX, PoolOrder::OldestFirst) {}

    /// Makes `count` items and queues them, inactive.
    void Fill(int count) { pool_.Fill(count); }
    /// The oldest queued item that is still alive, active; nullptr when none is queued.
    GameObject* Get() {
        while (pool_.CountInactive() > 0)
            if (GameObject* item = pool_.Get().get()) return item;
        return nullptr;
    }
    /// Deactivates the item and queues it at the back; false (and nothing done) when it already
    /// waits.
    bool Release(GameObject* item) {
        if (!item || Holds(item)) return false;
        pool_.Release(item);
        return true;
    }
    bool Holds(const GameObject* item) const { return pool_.Keeps(const_cast<GameObject*>(item)); }
    int Count() const { return pool_.CountInactive(); }  ///< items waiting now

private:
    ObjectPool<Ref<GameObject>> pool_;
};

}  // namespace upshot
