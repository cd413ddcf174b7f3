#pragma once
// TouchOnce: the base of the story pieces that act on whatever enters their trigger. The first
// contact stores the toucher, runs the kind's Skill and the piece is gone; a second contact in
// the same frame finds it used up. Kinds that stay in place (the portals, the attractor) take
// each contact with Touch and keep themselves.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Collider2D;
class PlayerBall;
class Rigidbody2D;

class TouchOnce : public Component {
    UPSHOT_COMPONENT(TouchOnce, Component)
public:
    Ref<GameObject> playerBall;  ///< the object that touched last, stored just before Skill

    /// Runs before the first frame; empty in every kind.
    virtual void Init();
    /// The kind's effect on `playerBall`; none in the base.
    virtual void Skill();

protected:
    /// Before the first frame: Init.
    void Start() override;
    /// The touch-once rule: Touch, then the piece is destroyed.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Stores `other`'s object as the toucher and runs Skill (nothing for no collider).
    void Touch(Collider2D* other);

    /// The PlayerBall of `playerBall`; nullptr when something other than the ball touched
    /// (the companion flying beside the ball carries none).
    PlayerBall* TouchingBall() const;
    /// The rigid body on `playerBall`'s object, or nullptr.
    Rigidbody2D* TouchingBody() const;
    /// The collider of `playerBall`'s object, or nullptr.
    Collider2D* TouchingCollider() const;
};

}  // namespace upshot
