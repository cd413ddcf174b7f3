#pragma once
// WalkerDropper: a ten-contact level obstacle that, on every contact (the breaking one too), releases one
// or two WalkerGroups below itself half a second later, each mirrored or not at random.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class QueuePool;

class WalkerDropper : public StoryObstacle {
    UPSHOT_COMPONENT(WalkerDropper, StoryObstacle)
public:
    Ref<QueuePool> walkerGroupPool;  ///< the pool of WalkerGroups (scene)

    /// The base Init, then a required count of 10 contacts.
    void Init() override;
    /// The contact rule of the obstacles that release smaller ones, then this kind's release.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    friend struct WalkerDropperMethods;
    /// Delayed call "ReleaseWalkerGroup": one group 1 to 2 units below, mirrored or not.
    void ReleaseWalkerGroup();
};

}  // namespace upshot
