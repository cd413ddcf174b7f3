#pragma once
// ContactObstacle: a story level's plain obstacle, the shared contact rule and nothing more: it
// sends the ball back below its count and breaks at it. `contacts` in its template fixes the
// count (the scene's requiredCount is then overwritten); 0 leaves the count to the scene.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class ContactObstacle : public StoryObstacle {
    UPSHOT_COMPONENT(ContactObstacle, StoryObstacle)
public:
    int contacts = 0;  ///< contacts that break it whatever the scene says; 0: the scene's count

    /// The base Init, then requiredCount = contacts when contacts is set.
    void Init() override;
};

}  // namespace upshot
