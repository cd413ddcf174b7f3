#pragma once
// DYGPZ: a six-contact level obstacle that, on every contact (the breaking one too), releases two
// wandering XXXD items 5 to 15 units below itself at once.
#include "obstacles_level/BaseObstacle.h"

namespace upshot {

class GameObjectPool;

class DYGPZ : public BaseObstacle {
    UPSHOT_COMPONENT(DYGPZ, BaseObstacle)
public:
    Ref<GameObjectPool> XXXDPool;  ///< the pool of XXXD items (scene)

    /// The base Init, then a required count of 6 contacts.
    void Init() override;
    /// The contact rule of the obstacles that release smaller ones, then this kind's release.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void ReleaseXXXD();
};

}  // namespace upshot
