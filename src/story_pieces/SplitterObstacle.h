#pragma once
// SplitterObstacle: an eight-contact level obstacle that, on each contact that throws the ball back,
// releases two short-lived Shards below itself half a second later. From its fourth contact on it
// removes its companion, a plain obstacle (the scene's guard plate).
#include "story_pieces/StoryObstacle.h"
#include "platform/scene/GameObject.h"

namespace upshot {

class QueuePool;

class SplitterObstacle : public StoryObstacle {
    UPSHOT_COMPONENT(SplitterObstacle, StoryObstacle)
public:
    Ref<QueuePool> shardPool;  ///< the pool of Shards (scene)
    Ref<GameObject> companion;           ///< the companion removed at the fourth contact (scene)

    /// The base Init, then a required count of 8 contacts.
    void Init() override;
    /// The contact rule of the obstacles that release smaller ones, then this kind's release.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    friend struct SplitterObstacleMethods;
    /// Delayed call "ReleaseShards": two Shards 2 to 3 units below, short-lived.
    void ReleaseShards();
};

}  // namespace upshot
