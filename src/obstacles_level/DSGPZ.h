#pragma once
// DSGPZ: a ten-contact level obstacle that, on every contact (the breaking one too), releases one
// or two XXXs groups of walkers below itself half a second later, each mirrored or not at random.
#include "obstacles_level/BaseObstacle.h"

namespace upshot {

class GameObjectPool;

class DSGPZ : public BaseObstacle {
    UPSHOT_COMPONENT(DSGPZ, BaseObstacle)
public:
    Ref<GameObjectPool> XXXPool;  ///< the pool of XXXs groups (scene)

    /// The base Init, then a required count of 10 contacts.
    void Init() override;
    /// The contact rule of the obstacles that release smaller ones, then this kind's release.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    friend struct DSGPZMethods;
    /// Delayed call "GetXXX": one group 1 to 2 units below, mirrored or not.
    void GetXXX();
};

}  // namespace upshot
