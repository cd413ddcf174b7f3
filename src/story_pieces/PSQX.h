#pragma once
// PSQX: a level obstacle with the shared contact rule; one contact breaks it.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class PSQX : public StoryObstacle {
    UPSHOT_COMPONENT(PSQX, StoryObstacle)
public:
    /// The base Init, then a required count of 1 contact.
    void Init() override;
};

}  // namespace upshot
