#pragma once
// The death line, riding on the camera rig near the bottom of the view (tag "DeadLine"): the
// ball touching it is a death.
#include "platform/scene/Component.h"

namespace upshot {

class DeathLine : public Component {
    UPSHOT_COMPONENT(DeathLine, Component)
protected:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace upshot
