#pragma once
// SplitterObstacle: an eight-contact level obstacle that, on each contact that throws the ball
// back, releases two short-lived Shards below itself half a second later. From its fourth contact
// on it removes its companion, a plain obstacle (the scene's guard plate).
#include "platform/scene/GameObject.h"
#include "story_pieces/ReleasingObstacle.h"

namespace upshot {

class SplitterObstacle : public ReleasingObstacle {
    UPSHOT_COMPONENT(SplitterObstacle, ReleasingObstacle)
public:
    Ref<GameObject> companion;  ///< the companion removed at the fourth contact (scene)

    /// The base Init, then a required count of 8 contacts.
    void Init() override;

protected:
    /// A bounce releases two Shards half a second later; past the third contact the companion goes.
    void OnCountedContact(ContactResult result) override;

private:
    friend struct SplitterObstacleMethods;
    /// Delayed call "ReleaseShards": two Shards 2 to 3 units below, short-lived.
    void ReleaseShards();
};

}  // namespace upshot
