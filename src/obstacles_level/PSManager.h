#pragma once
// Creates the hit-explosion pool on its first frame; Space takes an explosion at the origin.
#include "obstacles_level/BoomPool.h"

namespace upshot {

class PSManager : public Component {
    UPSHOT_COMPONENT(PSManager, Component)
public:
    void OnBoom();
    BoomPool* pool() const { return boomPool.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    friend struct PSManagerFields;
    Ref<Boom> boomPrefabs;  ///< the explosion template (scene)
    Ref<BoomPool> boomPool;
};

}  // namespace upshot
