#pragma once
// The ball and its public state, read and written by obstacles, props and the menus. The physics
// engine moves and bounces it; this component sets the launch velocity, keeps the speed within
// limits, holds invincibility and runs the timers of the power-ups the ball carries.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Animator;
class ParticleSystem;
class Rigidbody2D;
class Text;

class PlayerBall : public Component {
    UPSHOT_COMPONENT(PlayerBall, Component)
public:
    Ref<Rigidbody2D> rb;              ///< the ball's body, taken before the first frame
    float invincibleTime = 0;         ///< s of game time in the current invincibility
    float invincibleTimeMax = 0;      ///< s, the least the invincibility lasts
    bool invincible = false;          ///< obstacles that consult it break on any contact
    int invincibleCount = 0;          ///< obstacle breaks still covered by the invincibility
    float maximumSpeed = 15;          ///< units/s, per axis
    bool isHardModeSpeed = false;     ///< hard mode: sped up to at least 14 units/s while moving
    Ref<GameObject> shield;           ///< the shield, shown while it is up
    float shieldTime = 0;             ///< s the shield has been up
    bool shieldUp = false;            ///< the shield is up
    float doubleDamageTime = 0;       ///< s of double damage left
    bool doubleDamage = false;        ///< double damage: pooled obstacles count two hits
    Ref<GameObject> companion;        ///< the companion (tag "GR")
    Ref<Animator> companionAnimator;  ///< the companion's controller, trigger "GR"
    float companionTime = 0;          ///< s of companion left
    bool companionOut = false;        ///< the companion is out
    float companionCueTime = 0;       ///< s since the companion's last "GR" trigger
    Ref<GameObject> white;            ///< the full-screen white flash
    Ref<Animator> whiteFlash;         ///< its controller, trigger "flash"
    Ref<GameObject> rocket;           ///< the rocket of the rocket dash
    Ref<Animator> rocketAnimator;     ///< bool "up" (firing), trigger "boom" (failed)
    Ref<ParticleSystem> HitParticleSystem;     ///< burst on touching an "OB" object
    Ref<ParticleSystem> ShadowParticleSystem;  ///< the trail, restarted at every launch
    bool block = false;                        ///< presses are ignored while set (rocket dash)
    bool IsFailed = false;                     ///< the run has failed (endless game over)
    Ref<Text> newGameTips;                     ///< optional tip shown once, after the first launch
    bool newGameTipsShown = false;             ///< the tip has run

    /// Launch: the velocity becomes `applyForce` (units/s), at least 8 on its larger axis.
    void SetLaunchVelocity(Vector2 applyForce);
    /// The velocity a launch by `applyForce` would give the ball once its speed rules have run
    /// (what the launch path preview draws); zero for a zero vector, which launches nothing.
    Vector2 LaunchedVelocity(Vector2 applyForce) const;
    /// Invincible for at least `seconds` of game time.
    void GiveInvincibleTime(float seconds);
    /// Invincible for the next `count` obstacle breaks.
    void GiveInvincibleBreaks(int count);
    /// `count` of the obstacle breaks the invincibility covers used up (only while some are left).
    void UseInvincibleBreaks(int count);
    bool IsInvincible() const { return invincible; }       ///< obstacles break on any contact
    bool HasDoubleDamage() const { return doubleDamage; }  ///< pooled obstacles count two hits
    /// Teleports to `exit` (a portal), leaving with the sideways speed mirrored.
    void TeleportMirrored(Transform* exit);
    /// Pulled towards `centre` until it arrives; refused (every timed routine stopped) while
    /// double damage is on or without a centre.
    void PullTowards(Transform* centre);
    /// Side portal: moves to the portal if the ball heads out through its side (scale ±1).
    void OnPortal(Transform* portalTrans, float portalScale);
    /// Shows the shield for 20 s of game time (a running shield is not restarted).
    void ShowShield();
    /// Double damage on (10 s of game time) or off.
    void SetDoubleDamage(bool doubleDamage);
    /// Hard mode switched on in the pause menu: the ball keeps at least the hard-mode speed.
    void OnHardModeOn() { isHardModeSpeed = true; }
    /// The companion, for the rest of the level.
    void ShowCompanion();
    /// Rocket dash: half the time a dash straight up, half the time a failure costing energy.
    void TakeRocket();
    /// Death: timed routines stopped, velocity zero.
    void Dead();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void ApplySpeedRules();
    Vector2 WithSpeedRules(Vector2 v) const;
    void UpdateInvincibility(float dt);
    void UpdateShield(float dt);
    void UpdateDoubleDamage(float dt);
    void UpdateCompanion(float dt);
    void RocketDash();
    void RocketFailure();
    void SetRocketUp(bool up);
    void RunNewGameTips();
    Routine Attraction(Ref<Transform> target);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
};

}  // namespace upshot
