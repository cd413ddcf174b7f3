/*
 * Sets and limits the ball's velocity and runs the timed states it carries. Update advances
 * invincibility, shield, double damage and companion on game time, while FixedUpdate corrects the
 * speed that physics has left on the body. Velocity reads and writes go through Velocity and
 * SetVelocity, which do nothing harmful without a body. Start fetches the body and the animators,
 * so launches and animations have no effect before it has run. Events reach the ball only between
 * OnEnable and OnDisable, and the end of double damage depends on one of them.
 */
#include "player/PlayerBall.h"

#include <algorithm>
#include <cmath>

#include "core/EventHandler.h"
#include "core/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "player/EnergyMgr.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(PlayerBall) {
    t.Field("rb", &PlayerBall::rb);
    t.Field("invincibleTime", &PlayerBall::invincibleTime);
    t.Field("invincibleTimeMax", &PlayerBall::invincibleTimeMax);
    t.Field("invincible", &PlayerBall::invincible);
    t.Field("invincibleCount", &PlayerBall::invincibleCount);
    t.Field("maximumSpeed", &PlayerBall::maximumSpeed);
    t.Field("isHardModeSpeed", &PlayerBall::isHardModeSpeed);
    t.Field("shield", &PlayerBall::shield);
    t.Field("shieldTime", &PlayerBall::shieldTime);
    t.Field("shieldUp", &PlayerBall::shieldUp);
    t.Field("doubleDamageTime", &PlayerBall::doubleDamageTime);
    t.Field("doubleDamage", &PlayerBall::doubleDamage);
    t.Field("companion", &PlayerBall::companion);
    t.Field("companionTime", &PlayerBall::companionTime);
    t.Field("companionOut", &PlayerBall::companionOut);
    t.Field("companionCueTime", &PlayerBall::companionCueTime);
    t.Field("white", &PlayerBall::white);
    t.Field("rocket", &PlayerBall::rocket);
    t.Field("HitParticleSystem", &PlayerBall::HitParticleSystem);
    t.Field("ShadowParticleSystem", &PlayerBall::ShadowParticleSystem);
    t.Field("block", &PlayerBall::block);
    t.Field("IsFailed", &PlayerBall::IsFailed);
    t.Field("newGameTips", &PlayerBall::newGameTips);
    t.Field("newGameTipsShown", &PlayerBall::newGameTipsShown);
    t.Method("SetLaunchVelocity", &PlayerBall::SetLaunchVelocity);
    t.Method("GiveInvincibleTime", &PlayerBall::GiveInvincibleTime);
    t.Method("GiveInvincibleBreaks", &PlayerBall::GiveInvincibleBreaks);
    t.Method("UseInvincibleBreaks", &PlayerBall::UseInvincibleBreaks);
    t.Method("IsInvincible", &PlayerBall::IsInvincible);
    t.Method("HasDoubleDamage", &PlayerBall::HasDoubleDamage);
    t.Method("ShowShield", &PlayerBall::ShowShield);
    t.Method("SetDoubleDamage", &PlayerBall::SetDoubleDamage);
    t.Method("ShowCompanion", &PlayerBall::ShowCompanion);
    t.Method("TakeRocket", &PlayerBall::TakeRocket);
    t.Method("Dead", &PlayerBall::Dead);
}

namespace {
// Squared length under which a vector counts as zero, that is, a length of 0.00001.
constexpr float kZeroSquared = 1e-10f;
constexpr float kMinimumLaunch = 8;           // units/s on the larger axis of a weak launch
constexpr float kHardModeSpeedSquared = 196;  // hard mode keeps the ball at 14 units/s or more
constexpr float kShieldTime = 20;             // s
constexpr float kDoubleDamageTime = 10;       // s
constexpr float kCompanionPulse = 3;          // s between the companion's "GR" animations
// Serves twice in Attraction: as the pull per unit of distance and as the downward impulse on
// arrival.
constexpr float kAttractionForce = 30;

Animator* AnimatorOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Animator>() : nullptr;
}

void Restart(ParticleSystem* effect) {
    if (!effect) return;
    effect->Stop();
    effect->Play();
}
}  // namespace

// ---------------------------------------------------------------- engine moments

void PlayerBall::OnEnable() {
    // These three must match the ones in OnDisable. SetDoubleDamage also hears the event that
    // UpdateDoubleDamage raises itself.
    EventHandler::ShowShield.Subscribe(this, &PlayerBall::ShowShield);
    EventHandler::ShowDoubleDamage.Subscribe(this, &PlayerBall::SetDoubleDamage);
    EventHandler::HardModeOn.Subscribe(this, &PlayerBall::OnHardModeOn);
}

void PlayerBall::OnDisable() {
    EventHandler::ShowShield.Unsubscribe(this, &PlayerBall::ShowShield);
    EventHandler::ShowDoubleDamage.Unsubscribe(this, &PlayerBall::SetDoubleDamage);
    EventHandler::HardModeOn.Unsubscribe(this, &PlayerBall::OnHardModeOn);
}

void PlayerBall::Start() {
    IsFailed = false;
    rb = GetComponent<Rigidbody2D>();
    companionAnimator = AnimatorOf(companion);
    whiteFlash = AnimatorOf(white);
    rocketAnimator = AnimatorOf(rocket);
    // The menu exists in every level; a bare scene without it simply has no hard mode.
    UIMgr* ui = UIMgr::Instance();
    // Catches a hard mode that was switched on before this ball subscribed; the HardModeOn event
    // only covers later switches.
    if (ui->windowScripts.count("PauseAndContinueWnd"))
        if (auto* menu = ui->GetUIScript<PauseAndContinueWnd>(); menu && menu->hardMode)
            isHardModeSpeed = true;
    if (HitParticleSystem) HitParticleSystem->Stop();
    if (ShadowParticleSystem) ShadowParticleSystem->Stop();
}

void PlayerBall::Update() {
    const float dt = Time::deltaTime();
    UpdateInvincibility(dt);
    UpdateShield(dt);
    UpdateDoubleDamage(dt);
    UpdateCompanion(dt);
}

// Bounces and gravity change the speed between launches, so the limits are applied again at each
// physics step rather than only at launch.
void PlayerBall::FixedUpdate() { ApplySpeedRules(); }

void PlayerBall::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(tags::kObstacle)) return;
    // Only the visuals react here: the firing animation ends and the burst starts over. Velocity
    // and invincibility stay as they are.
    SetRocketUp(false);
    Restart(HitParticleSystem);
}

// ---------------------------------------------------------------- velocity

Vector2 PlayerBall::Velocity() const { return rb ? rb->velocity() : Vector2{}; }

void PlayerBall::SetVelocity(Vector2 velocity) {
    if (rb) rb->SetVelocity(velocity);
}

void PlayerBall::ApplySpeedRules() {
    const Vector2 before = Velocity();
    const Vector2 v = WithSpeedRules(before);
    // The body is written only when a rule changed something, so a ball within its limits is left
    // to the physics engine.
    if (v.x != before.x || v.y != before.y) SetVelocity(v);
}

Vector2 PlayerBall::WithSpeedRules(Vector2 v) const {
    // Doubling keeps the direction: (3, 4) has speed 5 and goes to 10, then 20, ending as (12,
    // 16). The near-zero test is needed because a zero vector would stay zero and the loop would
    // never end.
    if (isHardModeSpeed && v.x * v.x + v.y * v.y >= kZeroSquared)
        while (v.x * v.x + v.y * v.y < kHardModeSpeedSquared) v = v * 2.0f;
    // Comes after the doubling, which can overshoot: (12, 16) becomes (12, 15) at the default
    // limit. Each axis is cut on its own, so a clamped ball also changes direction a little.
    if (std::abs(v.x) > maximumSpeed || std::abs(v.y) > maximumSpeed) {
        v.x = std::clamp(v.x, -maximumSpeed, maximumSpeed);
        v.y = std::clamp(v.y, -maximumSpeed, maximumSpeed);
    }
    return v;
}

namespace {
// A weak launch still leaves at the minimum speed on its larger axis.
Vector2 WithMinimumLaunch(Vector2 applyForce) {
    const float larger = std::max(std::abs(applyForce.x), std::abs(applyForce.y));
    // Weak means shorter than 4 (16 is the square). Scaling both axes by one factor keeps the
    // direction: (2, 1) becomes (8, 4). The division needs a nonzero vector, which both callers
    // ensure by returning early on a near-zero one.
    if (applyForce.x * applyForce.x + applyForce.y * applyForce.y < 16 && larger < kMinimumLaunch)
        return applyForce * (kMinimumLaunch / larger);
    return applyForce;
}
}  // namespace

void PlayerBall::SetLaunchVelocity(Vector2 applyForce) {
    // A near-zero launch changes nothing at all: the velocity, the trail and the one-time tip are
    // left for a real one.
    if (applyForce.x * applyForce.x + applyForce.y * applyForce.y < kZeroSquared) return;
    SetVelocity(WithMinimumLaunch(applyForce));
    SetRocketUp(false);
    Restart(ShadowParticleSystem);
    RunNewGameTips();
}

// Foretells what SetLaunchVelocity followed by the next ApplySpeedRules leaves on the body,
// without touching the ball. A change to how a launch sets the velocity has to be made in both, or
// the preview drifts from the real flight.
Vector2 PlayerBall::LaunchedVelocity(Vector2 applyForce) const {
    if (applyForce.x * applyForce.x + applyForce.y * applyForce.y < kZeroSquared) return {};
    return WithSpeedRules(WithMinimumLaunch(applyForce));
}

// Chains three tweens: a pause of 1 s, a fade to white over 1 s and a fade out over 2 s, after
// which the text object is destroyed.
void PlayerBall::RunNewGameTips() {
    if (newGameTipsShown) return;
    // Set before the text is checked, so a ball without a tip doesn't look for one again at later
    // launches.
    newGameTipsShown = true;
    Text* tips = newGameTips.get();
    if (!tips) return;
    tips->gameObject()->SetActive(true);
    tips->color = Color{0, 0, 0, 0};
    // The callbacks run seconds later, when the text may already be gone. They hold a Ref and test
    // it first, where a raw pointer would dangle.
    Ref<Text> text = tips;
    auto fadeOut = [text] {
        if (!text) return;
        Tweener::DOColor(text.get(), Color{0, 0, 0, 0}, 2).OnComplete([text] {
            if (!text) return;
            text->gameObject()->SetActive(false);
            Destroy(text->gameObject());
        });
    };
    auto fadeIn = [text, fadeOut] {
        if (text) Tweener::DOColor(text.get(), Color{1, 1, 1, 1}, 1).OnComplete(fadeOut);
    };
    // The first second is only a pause before the tip appears.
    Tweener::To([] { return 0.0f; }, [](float) {}, 0.0f, 1).SetTarget(tips).OnComplete(fadeIn);
}

// ---------------------------------------------------------------- invincibility

void PlayerBall::GiveInvincibleTime(float seconds) {
    invincible = true;
    invincibleTimeMax = seconds;
}

void PlayerBall::GiveInvincibleBreaks(int count) {
    invincible = true;
    invincibleCount = count;
}

void PlayerBall::UseInvincibleBreaks(int count) {
    // Can go below zero, for instance 1 left and 3 used gives -2; UpdateInvincibility treats
    // anything at or below zero as used up.
    if (invincibleCount > 0) invincibleCount -= count;
}

void PlayerBall::UpdateInvincibility(float dt) {
    if (!invincible) return;
    invincibleTime += dt;
    // Both conditions must hold. With breaks still left the invincibility goes on past its time,
    // and with time left it goes on after the last break.
    if (invincibleTime >= invincibleTimeMax && invincibleCount <= 0) {
        invincible = false;
        // Cleared here so that the next invincibility counts from zero.
        invincibleTime = 0;
    }
}

// ---------------------------------------------------------------- power-ups

void PlayerBall::ShowShield() {
    if (shield) shield->SetActive(true);
    shieldUp = true;
}

void PlayerBall::UpdateShield(float dt) {
    if (!shieldUp) return;
    shieldTime += dt;
    if (shieldTime < kShieldTime) return;
    shieldUp = false;
    if (shield) shield->SetActive(false);
    // The clock returns to zero only on expiry. A ShowShield at 15 s therefore leaves 5 s, while
    // one after expiry gets the full 20.
    shieldTime = 0;
}

void PlayerBall::SetDoubleDamage(bool state) {
    doubleDamage = state;
    // Switching off leaves the countdown alone. It still runs to zero and raises the off event
    // once more, unless a new switch-on sets it back to 10 s.
    if (!state) return;
    doubleDamageTime = kDoubleDamageTime;
    Log::Debug("doubleDamage");
}

void PlayerBall::UpdateDoubleDamage(float dt) {
    if (doubleDamageTime <= 0) return;
    doubleDamageTime -= dt;
    if (doubleDamageTime > 0) return;
    doubleDamageTime = 0;
    // The flag is not cleared directly: this event comes back through the subscription to
    // SetDoubleDamage(false), which clears it, and other subscribers learn of the end at the same
    // moment.
    EventHandler::ShowDoubleDamage.Raise(false);
}

void PlayerBall::ShowCompanion() {
    // Nearly 28 hours of game time, which in practice means no end within a level.
    companionTime = 99999;
    companionOut = true;
    if (companion)
        companion->SetActive(true);  // the companion only flies (and hits) while it is on
    if (companionAnimator) companionAnimator->SetTrigger("GR");
}

void PlayerBall::UpdateCompanion(float dt) {
    if (!companionOut) return;
    companionTime -= dt;
    if (companionTime <= 0) {
        companionOut = false;
        companionTime = 0;
        if (companion) companion->SetActive(false);
    }
    companionCueTime += dt;
    // ShowCompanion fires a trigger at once; this repeats it about every 3 s while the companion
    // is out.
    if (companionCueTime < kCompanionPulse) return;
    companionCueTime = 0;
    if (companionAnimator) companionAnimator->SetTrigger("GR");
}

// ---------------------------------------------------------------- rocket dash

void PlayerBall::SetRocketUp(bool up) {
    if (rocketAnimator) rocketAnimator->SetBool("up", up);
}

void PlayerBall::TakeRocket() {
    // The even split rests on the integer range leaving out its upper bound, so that the draw is 1
    // or 2.
    if (Random::Range(1, 3) == 2)
        RocketDash();
    else
        RocketFailure();
}

void PlayerBall::RocketDash() {
    block = true;
    // The tween clears the block at its first step: it only keeps this press from aiming.
    Ref<PlayerBall> self = this;
    // The tweened value runs from 1 to 1 into an empty setter, so only OnUpdate has an effect. It
    // clears block at each step for the whole 3 s, which would also undo a block set by other code
    // meanwhile. The Ref covers a ball destroyed during that time.
    Tweener::To([] { return 1.0f; }, [](float) {}, 1.0f, 3).SetTarget(this).OnUpdate([self] {
        if (self) self->block = false;
    });
    Log::Debugf("火箭冲刺 {}", block);
    if (whiteFlash) whiteFlash->SetTrigger("flash");
    SetRocketUp(true);
    GiveInvincibleBreaks(1);
    // Falling speed is dropped first, so a ball falling at 6 still leaves at 8 upwards, while one
    // rising at 5 leaves at 13. Sideways speed is lost either way, and the next FixedUpdate caps a
    // result above maximumSpeed.
    if (Velocity().y < 0) SetVelocity({0, 0});
    SetVelocity({0, Velocity().y + 8});
}

void PlayerBall::RocketFailure() {
    SetVelocity({0, 0});
    // The firing state is cleared before "boom" is triggered, so the animator doesn't hold both at
    // once.
    SetRocketUp(false);
    EnergyMgr::Instance()->RemoveEnergy(2);
    if (rocketAnimator) rocketAnimator->SetTrigger("boom");
}

// ---------------------------------------------------------------- portals and attraction

void PlayerBall::TeleportMirrored(Transform* exit) {
    if (!exit) return;
    // Has to be read before the stop below, which would erase it. A ball entering at (5, -3)
    // leaves at (-5, -3).
    const Vector2 remembered = Velocity();
    SetVelocity({0, 0});
    transform()->SetPosition(exit->position());
    SetVelocity({-remembered.x, remembered.y});
}

void PlayerBall::OnPortal(Transform* portalTrans, float portalScale) {
    if (!portalTrans) return;
    const float vx = Velocity().x;
    // Scale 1 accepts only a ball moving left and scale -1 only one moving right; no sideways
    // speed or another scale is refused. The velocity is kept on the move, so a portal facing the
    // other way doesn't take the ball back.
    if (!((portalScale == 1 && vx < 0) || (portalScale == -1 && vx > 0))) return;
    const Vector3 portal = portalTrans->position();
    transform()->SetPosition({portal.x, portal.y, 0});
}

void PlayerBall::PullTowards(Transform* centre) {
    if (doubleDamage || !centre) {
        // Refusing also ends a pull already under way, since Attraction runs as one of these
        // routines.
        StopAllRoutines();
        return;
    }
    SetVelocity({0, 0});
    StartRoutine(Attraction(centre));
}

// Pulls once per frame with a force that grows with distance: 2 units away gives 60. The target is
// a Ref held by value in the coroutine, so the loop ends by itself if the target is destroyed
// between frames.
Routine PlayerBall::Attraction(Ref<Transform> target) {
    while (target) {
        const Vector3 ball = transform()->position();
        const Vector3 to = target->position() - ball;
        const float squared = to.x * to.x + to.y * to.y + to.z * to.z;
        if (squared < kZeroSquared) co_return;
        // Arrival is within about 0.7 units (the root of 0.5). The ball is stopped first, so the
        // downward impulse alone decides how it leaves.
        if (squared < 0.5f) {
            SetVelocity({0, 0});
            if (rb) rb->AddForce({0, -kAttractionForce}, ForceMode2D::Impulse);
            co_await NextFrame{};
            co_return;
        }
        if (rb) rb->AddForce(Vector2{to.x, to.y} * kAttractionForce, ForceMode2D::Force);
        co_await NextFrame{};
    }
}

void PlayerBall::Dead() {
    // Ends a running pull, which would otherwise set the stopped ball moving again. The power-up
    // timers in Update go on, and IsFailed is not set here.
    StopAllRoutines();
    SetVelocity({0, 0});
}

}  // namespace upshot
