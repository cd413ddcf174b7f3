#pragma once
// YSSP: a level obstacle with the shared contact rule; the first contact throws the ball back,
// the second breaks it.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class YSSP : public StoryObstacle {
    UPSHOT_COMPONENT(YSSP, StoryObstacle)
public:
    /// The base Init, then a required count of 2 contacts.
    void Init() override;
};

}  // namespace upshot
