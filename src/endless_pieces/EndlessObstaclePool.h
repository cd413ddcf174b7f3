#pragma once
// EndlessObstaclePool: the pool of one endless-mode template. Its items return themselves through
// their deactivateAction, and come out at a random spot within 2 units of the pool.
#include "core/ComponentPool.h"
#include "endless_pieces/EndlessObstacle.h"

namespace upshot {

class EndlessObstaclePool : public ComponentPool<EndlessObstacle> {
    UPSHOT_COMPONENT(EndlessObstaclePool, Component)
public:
    /// The template this pool copies.
    void SetPrefab(EndlessObstacle* newPrefab) { prefab = newPrefab; }

protected:
    void Awake() override;
    EndlessObstacle* OnCreatePoolItem() override;
    void OnGetPoolItem(EndlessObstacle* ob) override;
};

}  // namespace upshot
