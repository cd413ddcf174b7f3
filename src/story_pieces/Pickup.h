#pragma once
// Pickup: a story level's pickup. Whatever touches it gets the kind's Skill once, and the
// pickup is gone: it is a plain scene object (not pooled), with no text, sound, points or energy.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class PlayerBall;
class Rigidbody2D;

class Pickup : public Component {
    UPSHOT_COMPONENT(Pickup, Component)
public:
    Ref<GameObject> playerBall;  ///< the object that took the pickup, stored just before Skill

    /// Runs before the pickup's first frame; empty in every kind.
    virtual void Init();
    /// The pickup's effect on `playerBall`; none in the base.
    virtual void Skill();

protected:
    void Start() override;
    /// The rigid body on `playerBall`'s object, or nullptr.
    Rigidbody2D* TakerBody() const;
    /// The PlayerBall of `playerBall`; nullptr when something other than the ball took it.
    PlayerBall* TakerBall() const;

private:
    /// Stores the toucher, runs Skill and destroys the pickup; kinds cannot change this.
    void OnTriggerEnter2D(Collider2D* other) final;
};

}  // namespace upshot
