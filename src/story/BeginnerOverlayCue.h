#pragma once
// In the first story level's scene: when the scene starts it shows the beginner overlay, with the
// launch-range window counting its activations from one again (the second hides the overlay) and
// the tutorial pages from the first.
#include "platform/scene/Component.h"

namespace upshot {

class BeginnerOverlayCue : public Component {
    UPSHOT_COMPONENT(BeginnerOverlayCue, Component)
protected:
    void Start() override;
};

}  // namespace upshot
