#pragma once
// WandererDropper: a six-contact level obstacle that, on every contact (the breaking one too), releases two
// WanderingShards 5 to 15 units below itself at once.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class QueuePool;

class WandererDropper : public StoryObstacle {
    UPSHOT_COMPONENT(WandererDropper, StoryObstacle)
public:
    Ref<QueuePool> wandererPool;  ///< the pool of WanderingShards (scene)

    /// The base Init, then a required count of 6 contacts.
    void Init() override;
    /// The contact rule of the obstacles that release smaller ones, then this kind's release.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void ReleaseWanderers();
};

}  // namespace upshot
