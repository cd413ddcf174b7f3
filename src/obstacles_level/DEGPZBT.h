#pragma once
// DEGPZBT: an eight-contact level obstacle that, on each contact that throws the ball back,
// releases two short-lived DXJXSP below itself half a second later. From its fourth contact on it
// removes its companion DEGPZ object.
#include "obstacles_level/BaseObstacle.h"
#include "platform/scene/GameObject.h"

namespace upshot {

class GameObjectPool;

class DEGPZBT : public BaseObstacle {
    UPSHOT_COMPONENT(DEGPZBT, BaseObstacle)
public:
    Ref<GameObjectPool> DXJXSPPool;  ///< the pool of DXJXSP items (scene)
    Ref<GameObject> DEGPZ;           ///< the companion removed at the fourth contact (scene)

    /// The base Init, then a required count of 8 contacts.
    void Init() override;
    /// The contact rule of the obstacles that release smaller ones, then this kind's release.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    friend struct DEGPZBTMethods;
    /// Delayed call "GetJXSP": two DXJXSP 2 to 3 units below, short-lived.
    void GetJXSP();
};

}  // namespace upshot
