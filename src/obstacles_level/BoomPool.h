#pragma once
// The hit-explosion pool, reached by every breaking obstacle as BoomPool::Instance.
#include "obstacles_level/BaseBoomPool.h"
#include "obstacles_level/Boom.h"

namespace upshot {

class BoomPool : public BaseBoomPool<Boom> {
    UPSHOT_COMPONENT(BoomPool, Component)
public:
    static inline Ref<BoomPool> Instance;  ///< the pool created last

    void SetPrefab(Boom* newPrefab) { prefab = newPrefab; }

protected:
    void Awake() override;
    Boom* OnCreatPoolItem() override;
    void OnGetPoolItem(Boom* boom) override;
};

}  // namespace upshot
