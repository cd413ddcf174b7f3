#pragma once
// OBPool: the pool of one endless-mode template. Its items return themselves through their
// deactivateAction, and come out at a random spot within 2 units of the pool.
#include "obstacles_pooled/BasePool.h"
#include "obstacles_pooled/OB.h"

namespace upshot {

class OBPool : public BasePool<OB> {
    UPSHOT_COMPONENT(OBPool, Component)
public:
    /// The template this pool copies.
    void SetPrefab(OB* newPrefab) { prefab = newPrefab; }

protected:
    void Awake() override;
    OB* OnCreatPoolItem() override;
    void OnGetPoolItem(OB* ob) override;
};

}  // namespace upshot
