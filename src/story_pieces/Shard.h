#pragma once
// Shard: a small three-contact level obstacle, pooled. Released by a SplitterObstacle it lives 2 s
// and gives no energy when broken; its Death hands it back to its pool instead of destroying it.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class Shard : public StoryObstacle {
    UPSHOT_COMPONENT(Shard, StoryObstacle)
public:
    bool shortLived =
        false;  ///< released by a SplitterObstacle: back in the pool after 2 s, no energy

    /// The base Init, then a required count of 3 contacts.
    void Init() override;
    /// Marks it short-lived and schedules its Death 2 s from now.
    void MakeShortLived();
    /// Back to its pool (it is not destroyed).
    void Death() override;
    /// The base rule; a short-lived one's break ends after the explosion.
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace upshot
