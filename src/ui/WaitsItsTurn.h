#pragma once
// A HUD badge that shares its place with another and waits its turn: while the other is shown,
// this one's pictures and texts are switched off, so the two never cover each other. Only the
// pictures wait; the object stays as the rules set it (the double-points indicator counts while
// it is active, shown or not).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class WaitsItsTurn : public Component {
    UPSHOT_COMPONENT(WaitsItsTurn, Component)
public:
    Ref<GameObject> after;  ///< the badge that goes first in this place

protected:
    void LateUpdate() override;

private:
    bool hidden_ = false;
};

}  // namespace upshot
