#pragma once
// One afterimage of the ball: it goes back to the afterimage pool after `retentionTime`.
#include "platform/scene/Component.h"

namespace upshot {

class Afterimage : public Component {
    UPSHOT_COMPONENT(Afterimage, Component)
public:
    float time = 0;           ///< s of game time it has been out
    float retentionTime = 1;  ///< s of game time before it returns to the pool

protected:
    void Update() override;
};

}  // namespace upshot
