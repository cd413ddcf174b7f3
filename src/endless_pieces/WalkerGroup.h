#pragma once
// WalkerGroup: a group of walking Walkers, pooled as one object; it leaves for 2 points when
// any member dies. A group handed out by a level obstacle's QueuePool goes back there.
#include <vector>

#include "endless_pieces/EndlessObstacle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

namespace upshot {

class WalkerGroup : public EndlessObstacle {
    UPSHOT_COMPONENT(WalkerGroup, EndlessObstacle)
public:
    void Init() override;
    void Death() override;
    /// Timed routine: after 0.2 s, the base Death without setting the points.
    Routine DeathDelay();

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// Without a typed pool's action, the QueuePool the group is a child of takes it back.
    void ReturnToQueuePool();
};

}  // namespace upshot
