#pragma once
// DEGPZ: a level obstacle that keeps the count the scene gives it. A SplitterObstacle may hold one as its
// companion and removes it from its own fourth contact on.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class DEGPZ : public StoryObstacle {
    UPSHOT_COMPONENT(DEGPZ, StoryObstacle)
public:
    /// The base Death: the object is destroyed.
    void Death() override;
};

}  // namespace upshot
