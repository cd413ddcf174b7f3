#pragma once
// Special: the base of the story levels' specials, which act on the ball entering their
// trigger. In its plain form (TouchOnce) a special applies its Skill once and removes itself;
// the portals and the attractor built on it take each contact and stay in place. The base also
// holds what the portals need: the camera follow, the death line's height and switching a portal's
// collider.
#include "story_pieces/TouchOnce.h"

namespace upshot {

class CameraFollow;

class Special : public TouchOnce {
    UPSHOT_COMPONENT(Special, TouchOnce)
protected:
    /// The camera follow on the object tagged "CameraController", or nullptr with an error line.
    CameraFollow* FindCameraFollow() const;
    /// World y of the death line riding on the camera rig (units); lowest float without one.
    static float DeathLineHeight();
    /// Switches the collider of `special`'s object on or off (a gone special is ignored).
    static void SetColliderEnabled(Special* special, bool on);
};

}  // namespace upshot
