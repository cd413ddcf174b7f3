/*
 * Counts the ball's contacts with an obstacle and decides whether each one throws the ball back or
 * breaks the obstacle. CountContact decides and performs the bounce itself, while the break
 * effects are left to its caller, so a subclass can combine them differently, as DXJXSP does when
 * it withholds the energy. The break itself destroys nothing: it sets the animator's Death flag,
 * and the Death method is a separate step, registered by name.
 */
#include "obstacles_level/BaseObstacle.h"

#include "core/AudioMgr.h"
#include "obstacles_level/BoomPool.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/EnergyMgr.h"
#include "player/EnergyTankWnd.h"
#include "player/PlayerBall.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(BaseObstacle) {
    t.Field("requiredCount", &BaseObstacle::requiredCount);
    t.Field("hitCount", &BaseObstacle::hitCount);
    t.Method("Init", &BaseObstacle::Init);
    t.Method("Death", &BaseObstacle::Death);
}

// Restarts the count but leaves requiredCount as the scene set it; subclasses with a fixed count
// set it after calling this.
void BaseObstacle::Init() {
    hitCount = 0;
    animator = GetComponent<Animator>();
}

void BaseObstacle::Start() { Init(); }

void BaseObstacle::Death() { Destroy(gameObject()); }

void BaseObstacle::OnTriggerEnter2D(Collider2D* other) {
    const Contact contact = CountContact(other, true);
    if (contact.outcome != ContactOutcome::Breaking) return;
    BreakWithExplosion(contact.ball);
    GiveBreakEnergy();
}

// With requiredCount 3, contacts 1 and 2 bounce (1 < 3, 2 < 3) and the third is Breaking. Anything
// without the Player tag or a PlayerBall gets the default Contact before a sound is played or a
// hit counted.
BaseObstacle::Contact BaseObstacle::CountContact(Collider2D* other, bool invincibleBreaks) {
    if (!other || !other->CompareTag("Player")) return {};
    PlayerBall* ball = other->GetComponent<PlayerBall>();
    if (!ball) {
        Log::Errorf("{} was touched by a \"Player\" object without a PlayerBall", name());
        return {};
    }
    // The upper bound is exclusive for whole numbers, so the draw is 1 or 2.
    PlaySound(Random::Range(1, 3) == 1 ? "collision1" : "collision2");
    ++hitCount;
    const bool breaksAnyway = invincibleBreaks && ball->IsIncible();
    if (hitCount < requiredCount && !breaksAnyway) {
        BounceBack(ball);
        return {ContactOutcome::Bounced, ball};
    }
    return {ContactOutcome::Breaking, ball};
}

// Passes false, so an invincible ball has to work through the full count here. The outcome is
// returned because the subclass bases its release on it: DEGPZBT, for one, releases only on
// Bounced.
BaseObstacle::ContactOutcome BaseObstacle::SpawnerContact(Collider2D* other) {
    const Contact contact = CountContact(other, false);
    if (contact.outcome == ContactOutcome::Breaking) {
        PlaySound("BreakPZ");
        BreakWithExplosion(contact.ball);
        GiveBreakEnergy();
    }
    return contact.outcome;
}

// The obstacle's collider is a trigger and pushes nothing: reversing the velocity is the bounce.
void BaseObstacle::BounceBack(PlayerBall* ball) {
    PlaySound("BallBack");
    Rigidbody2D* body = ball->rb ? ball->rb.get() : ball->GetComponent<Rigidbody2D>();
    // Both components flip, so (3, -4) becomes (-3, 4) and the speed is kept.
    if (body) body->SetVelocity(body->velocity() * -1.0f);
}

// Each effect is optional: without a ball, camera, animator or pool its step is skipped and the
// others still run.
void BaseObstacle::BreakWithExplosion(PlayerBall* ball) {
    if (ball) ball->ReduceIntervalCount(1);
    if (Camera* camera = Camera::main())
        if (Animator* shake = camera->GetComponent<Animator>()) shake->Play("Shake");
    if (animator) animator->SetBool("Death", true);
    // The position is set after Get because BoomPool::OnGetPoolItem puts the item at the origin.
    if (BoomPool* booms = BoomPool::Instance.get())
        if (Boom* boom = booms->Get()) boom->transform()->SetPosition(transform()->position());
}

void BaseObstacle::GiveBreakEnergy() {
    EnergyMgr* energy = EnergyMgr::Instance();
    if (!energy) return;
    // Added before the window is told, so the tanks receive the new count; without the window the
    // energy still counts.
    energy->AddEnergy(1);
    if (UIMgr* ui = UIMgr::Instance())
        if (EnergyTankWnd* tanks = ui->GetUIScript<EnergyTankWnd>()) tanks->ReEnergyTank(energy->GetEnergyCount());
}

void BaseObstacle::PlaySound(const char* name) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetSound(name, true);
}

}  // namespace upshot
