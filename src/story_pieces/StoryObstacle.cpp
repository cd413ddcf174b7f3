/*
 * Turns a ball's touch into a verdict and acts on it. CountContact filters the toucher, asks the
 * contact rule, stores the new count and does the bounce; a break is left to the caller, which
 * runs BreakWithExplosion and then GiveBreakEnergy with the same Contact. This split lets derived
 * kinds add sounds, skip the energy or use another counting rule without repeating the count.
 */
#include "story_pieces/StoryObstacle.h"

#include "core/AudioMgr.h"
#include "core/PlayerSettings.h"
#include "core/Tags.h"
#include "pieces/BreakFeel.h"
#include "pieces/ExplosionPool.h"
#include "pieces/HitFlash.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/EnergyMgr.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(StoryObstacle) {
    t.Field("requiredCount", &StoryObstacle::requiredCount);
    t.Field("hitCount", &StoryObstacle::hitCount);
    t.Method("Init", &StoryObstacle::Init);
    t.Method("Death", &StoryObstacle::Death);
}

// A kind's override calls this first and then sets its own requiredCount.
void StoryObstacle::Init() {
    hitCount = 0;
    animator = GetComponent<Animator>();
}

void StoryObstacle::Start() { Init(); }

// Virtual, so a pooled kind can hand its object back instead.
void StoryObstacle::Death() { Destroy(gameObject()); }

void StoryObstacle::OnTriggerEnter2D(Collider2D* other) {
    const Contact contact = CountContact(other, kStoryCounting);
    if (contact.outcome.result != ContactResult::Breaks) return;
    BreakWithExplosion(contact);
    GiveBreakEnergy(contact);
}

// Only the ball counts here: the story's obstacles take no notice of the companion.
StoryObstacle::Contact StoryObstacle::CountContact(Collider2D* other,
                                                   const ContactCounting& counting) {
    // The empty Contact has no ball, and callers stop on its result before using it.
    if (!other || !other->CompareTag(tags::kBall)) return {};
    PlayerBall* ball = other->GetComponent<PlayerBall>();
    if (!ball) {
        Log::Errorf("{} was touched by a \"Player\" object without a PlayerBall", name());
        return {};
    }
    PlaySound(Random::Range(1, 3) == 1 ? "collision1" : "collision2");
    // The rule gets the count from before this touch and returns the updated one in its outcome.
    const Contact contact{JudgeContact(counting, {Toucher::Ball, ball->HasDoubleDamage(),
                                                  ball->IsInvincible(), hitCount, requiredCount}),
                          ball};
    // Stored before the caller goes on, so a derived kind reading hitCount sees this contact
    // included.
    hitCount = contact.outcome.hitCount;
    HitFlash::On(gameObject());
    if (contact.outcome.result == ContactResult::Bounced) BounceBack(ball);
    return contact;
}

// The obstacle's collider is a trigger and pushes nothing: reversing the velocity is the bounce.
void StoryObstacle::BounceBack(PlayerBall* ball) {
    PlaySound("BallBack");
    Rigidbody2D* body = ball->rb ? ball->rb.get() : ball->GetComponent<Rigidbody2D>();
    // Both parts flip, so (3, -4) becomes (-3, 4) and the speed stays the same.
    if (body) body->SetVelocity(body->velocity() * -1.0f);
}

void StoryObstacle::BreakWithExplosion(const Contact& contact) {
    if (contact.ball && contact.outcome.usesInvincibleBreak) contact.ball->UseInvincibleBreaks(1);
    // Reduced motion drops only the shake; the animation and the explosion still run.
    if (contact.outcome.shakesCamera && !PlayerSettings::ReducedMotion())
        if (Camera* camera = Camera::main())
            if (Animator* shake = camera->GetComponent<Animator>()) shake->Play("Shake");
    // The break animation ends by calling Death by name (content/anim): keep that name.
    if (animator) animator->SetBool("Death", true);
    // With no pool, or none to spare, the break goes on without an explosion.
    if (ExplosionPool* booms = ExplosionPool::Instance.get())
        if (Explosion* boom = booms->Get()) boom->transform()->SetPosition(transform()->position());
    BreakFeel::Felt();
}

// The amount comes from the verdict, so it is set by the contact rule and not here.
void StoryObstacle::GiveBreakEnergy(const Contact& contact) {
    EnergyMgr::Instance()->AddEnergy(contact.outcome.energy);
}

void StoryObstacle::PlaySound(const char* name) { AudioMgr::Instance()->SetSound(name, true); }

}  // namespace upshot
