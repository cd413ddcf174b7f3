#pragma once
// XXXs: a group of walking XXX members, pooled as one object; it leaves for 2 points when
// any member dies. A group handed out by a level obstacle's GameObjectPool goes back there.
#include <vector>

#include "obstacles_pooled/OB.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

namespace upshot {

class XXXs : public OB {
    UPSHOT_COMPONENT(XXXs, OB)
public:
    void Init() override;
    void Death() override;
    /// Timed routine: after 0.2 s, the base Death without setting the points.
    Routine DeathDelay();

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// Without a typed pool's action, the GameObjectPool the group is a child of takes it back.
    void ReturnToQueuePool();
};

}  // namespace upshot
