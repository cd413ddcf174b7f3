#pragma once
// The hit-explosion pool, reached by every breaking obstacle as ExplosionPool::Instance.
#include "core/ComponentPool.h"
#include "pieces/Explosion.h"

namespace upshot {

class ExplosionPool : public ComponentPool<Explosion> {
    UPSHOT_COMPONENT(ExplosionPool, Component)
public:
    static inline Ref<ExplosionPool> Instance;  ///< the pool created last

    void SetPrefab(Explosion* newPrefab) { prefab = newPrefab; }

protected:
    void Awake() override;
    Explosion* OnCreatePoolItem() override;
    void OnGetPoolItem(Explosion* boom) override;
};

}  // namespace upshot
