#pragma once
// ComponentPool<T>: a pool component of scene objects carrying a component T. Items are copies of
// `prefab`, made as children of the pool's own object, active while out and inactive while kept.
#include <memory>

#include "platform/pool/ObjectPool.h"
#include "platform/scene/World.h"

namespace upshot {

template <typename T>
class ComponentPool : public Component {
public:
    Ref<T> prefab;          ///< the template the pool copies
    int defaultSize = 100;  ///< items that fit before the pool grows
    int maxSize = 500;      ///< most inactive items kept; one more released is destroyed
    std::unique_ptr<ObjectPool<T*>> pool;  ///< the kept items; made by Initialize

    /// Builds `pool` over the four callbacks; `collectionCheck` refuses double releases.
    void Initialize(bool collectionCheck) {
        pool = std::make_unique<ObjectPool<T*>>(
            [this] { return OnCreatePoolItem(); }, [this](T* o) { OnGetPoolItem(o); },
            [this](T* o) { OnReleasePoolItem(o); }, [this](T* o) { OnDestroyPoolItem(o); },
            collectionCheck, defaultSize, maxSize);
    }
    /// A kept item or a new one; active on return (nullptr without a prefab).
    T* Get() { return pool ? pool->Get() : nullptr; }
    /// Keeps the item (or destroys it past maxSize); false when it was already kept.
    bool Release(T* item) { return pool && item && pool->Release(item); }
    /// Destroys every kept item.
    void Clear() {
        if (pool) pool->Clear();
    }
    int ActiveCount() const { return pool ? pool->CountActive() : 0; }      ///< items out
    int InactiveCount() const { return pool ? pool->CountInactive() : 0; }  ///< items kept
    int TotalCount() const { return pool ? pool->CountAll() : 0; }          ///< items alive

protected:
    virtual T* OnCreatePoolItem() {
        if (!prefab) {
            Log::Errorf("The pool {} has no template to copy", name());
            return nullptr;
        }
        return Instantiate(prefab.get(), transform());
    }
    virtual void OnGetPoolItem(T* item) {
        if (item) item->gameObject()->SetActive(true);
    }
    virtual void OnReleasePoolItem(T* item) {
        if (item) item->gameObject()->SetActive(false);
    }
    virtual void OnDestroyPoolItem(T* item) {
        if (item) Destroy(item->gameObject());
    }
};

}  // namespace upshot
