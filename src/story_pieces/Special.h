#pragma once
// Special: the base of the story levels' specials, which act on the ball entering their
// trigger. In its plain form a special applies its Skill once and removes itself; the portals and
// the attractor built on it stay in place. The base also holds what the portals need: the camera
// follow, the death line's height and switching a portal's collider.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Collider2D;
class PlayerBall;
class CameraFollow;

class Special : public Component {
    UPSHOT_COMPONENT(Special, Component)
public:
    Ref<GameObject> playerBall;  ///< the object that last touched the special

    /// Stores the toucher, runs Skill, then removes the special (the plain form).
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Runs before the first frame; empty in every kind.
    virtual void Init();
    /// The special's effect on `playerBall`; none in the base.
    virtual void Skill();

protected:
    /// Before the first frame: Init.
    void Start() override;

    /// The PlayerBall of `playerBall`; nullptr when something other than the ball touched.
    PlayerBall* TouchingBall() const;
    /// The collider of `playerBall` (the one the camera follow is told about), or nullptr.
    Collider2D* TouchingCollider() const;

    /// The camera follow on the object tagged "CameraController", or nullptr with an error line.
    CameraFollow* FindCameraFollow() const;
    /// World y of the death line riding on the camera rig (units); lowest float without one.
    static float DeathLineHeight();
    /// Switches the collider of `special`'s object on or off (a gone special is ignored).
    static void SetColliderEnabled(Special* special, bool on);
};

}  // namespace upshot
