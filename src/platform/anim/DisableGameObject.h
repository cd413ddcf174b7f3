#pragma once
// DisableGameObject: hides an animated object once its state is over, e.g. an overlay that has
// faded out. Attach it to the fading state; it deactivates the animator's object when the state
// is left.
#include "platform/anim/StateBehaviour.h"

namespace upshot {

class DisableGameObject : public StateBehaviour {
public:
    void OnStateExit(Animator& animator) override;
};

}  // namespace upshot
