#pragma once
// In the first story level's scene: when the scene starts it shows the beginner overlay, with the
// launch-range window counting its activations from one again (the second hides the overlay) and
// the tutorial pages from the first. The overlay waits for the level's title card to come and go
// (`waitFor`, real seconds), and stays away if the player has launched in the meantime.
#include "platform/scene/Component.h"

namespace upshot {

class BeginnerOverlayCue : public Component {
    UPSHOT_COMPONENT(BeginnerOverlayCue, Component)
public:
    float waitFor = 0;   ///< real s before the overlay shows (scene)
    float time = 0;      ///< real s since the scene started
    bool shown = false;  ///< the overlay's moment has come (shown, or passed over)

protected:
    void Start() override;
    void Update() override;
};

}  // namespace upshot
