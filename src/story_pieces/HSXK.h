#pragma once
// HSXK: a level obstacle with the shared contact rule; one contact breaks it.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class HSXK : public StoryObstacle {
    UPSHOT_COMPONENT(HSXK, StoryObstacle)
public:
    /// The base Init, then a required count of 1 contact.
    void Init() override;
};

}  // namespace upshot
