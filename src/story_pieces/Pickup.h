#pragma once
// Pickup: a story level's pickup. Whatever touches it gets the kind's Skill once, and the
// pickup is gone: it is a plain scene object (not pooled), with no text, sound, points or energy.
#include "story_pieces/TouchOnce.h"

namespace upshot {

class Pickup : public TouchOnce {
    UPSHOT_COMPONENT(Pickup, TouchOnce)

private:
    /// The touch-once rule; kinds cannot change it.
    void OnTriggerEnter2D(Collider2D* other) final { TouchOnce::OnTriggerEnter2D(other); }
};

}  // namespace upshot
