#pragma once
// A pool component of scene objects with a component T: items are copies of `prefab`, made as
// children of the pool's own object, active while handed out and inactive while kept.
#include <memory>

#include "platform/pool/ObjectPool.h"
#include "platform/scene/World.h"

namespace upshot {

template <typename T>
class BaseBoomPool : public Component {
public:
    int ActiveCount() const { return pool ? pool->CountActive() : 0; }
    int InactiveCount() const { return pool ? pool->CountInactive() : 0; }
    int TotalCount() const { return pool ? pool->CountAll() : 0; }

    /// An idle item, or a new one; it is active on return.
    T* Get() { return pool ? pool->Get() : nullptr; }
    /// Keeps the item (or destroys it when maxSize items are already kept).
    void Release(T* obj) {
        if (pool) pool->Release(obj);
    }
    void Clear() {
        if (pool) pool->Clear();
    }

protected:
    void Initialize(bool collectionCheck) {
        pool = std::make_unique<ObjectPool<T*>>(
            [this] { return OnCreatePoolItem(); }, [this](T* o) { OnGetPoolItem(o); },
            [this](T* o) { OnReleasePoolItem(o); }, [this](T* o) { OnDestroyPoolItem(o); }, collectionCheck,
            defaultSize, maxSize);
    }
    virtual T* OnCreatePoolItem() { return prefab ? Instantiate(prefab.get(), transform()) : nullptr; }
    virtual void OnGetPoolItem(T* obj) {
        if (obj) obj->gameObject()->SetActive(true);
    }
    virtual void OnReleasePoolItem(T* obj) {
        if (obj) obj->gameObject()->SetActive(false);
    }
    virtual void OnDestroyPoolItem(T* obj) {
        if (obj) Destroy(obj->gameObject());
    }

    Ref<T> prefab;
    int defaultSize = 10;
    int maxSize = 500;
    std::unique_ptr<ObjectPool<T*>> pool;
};

}  // namespace upshot
