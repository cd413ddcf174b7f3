#pragma once
// WanderingShard: a one-contact level obstacle released by a WandererDropper. It wanders: from its
// home x it swings out sideways by a whole number of units (-5 to 4) and back, at 1 unit per
// second, never changing its height. Its Death hands it back to its pool.
#include "platform/base/Math.h"
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class WanderingShard : public StoryObstacle {
    UPSHOT_COMPONENT(WanderingShard, StoryObstacle)
public:
    Vector2 myTrans{};      ///< home point: where it stood when it was last activated
    float moveToX = 0;      ///< units, the sideways offset of the current outward leg
    bool isRemove = false;  ///< on the outward leg (true) or heading home (false)

    /// The base Init, then a required count of 1 contact.
    void Init() override;
    /// Back to its pool (it is not destroyed).
    void Death() override;
    /// One physics step of the wander, `dt` seconds long.
    void Move(float dt);

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    /// Moves straight toward `target` by at most `maxDistance` units.
    void StepToward(Vector3 target, float maxDistance);
};

}  // namespace upshot
