#pragma once
// Creates the hit-explosion pool on its first frame; Space takes an explosion at the origin.
#include "pieces/ExplosionPool.h"

namespace upshot {

class ExplosionManager : public Component {
    UPSHOT_COMPONENT(ExplosionManager, Component)
public:
    void ExplodeAtOrigin();
    ExplosionPool* pool() const { return explosionPool.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    friend struct ExplosionManagerFields;
    Ref<Explosion> explosionPrefab;  ///< the explosion template (scene)
    Ref<ExplosionPool> explosionPool;
};

}  // namespace upshot
