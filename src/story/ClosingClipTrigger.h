#pragma once
// The end of the last story level's dialogue, as the scene announces it: from here on the ball
// is not launched any more, and the camera follow plays the closing clip once the ball is at
// the top.
#include "platform/scene/Component.h"

namespace upshot {

class ClosingClipTrigger : public Component {
    UPSHOT_COMPONENT(ClosingClipTrigger, Component)
public:
    /// Stops the launch control and arms the closing clip (the camera follow's `dialogueEnd`).
    void ArmClosingClip();
};

}  // namespace upshot
