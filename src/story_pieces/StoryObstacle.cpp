#include "story_pieces/StoryObstacle.h"

#include "core/AudioMgr.h"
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

void StoryObstacle::Init() {
    hitCount = 0;
    animator = GetComponent<Animator>();
}

void StoryObstacle::Start() { Init(); }

void StoryObstacle::Death() { Destroy(gameObject()); }

void StoryObstacle::OnTriggerEnter2D(Collider2D* other) {
    const Contact contact = CountContact(other, true);
    if (contact.outcome != ContactOutcome::Breaking) return;
    BreakWithExplosion(contact.ball);
    GiveBreakEnergy();
}

StoryObstacle::Contact StoryObstacle::CountContact(Collider2D* other, bool invincibleBreaks) {
    if (!other || !other->CompareTag("Player")) return {};
    PlayerBall* ball = other->GetComponent<PlayerBall>();
    if (!ball) {
        Log::Errorf("{} was touched by a \"Player\" object without a PlayerBall", name());
        return {};
    }
    PlaySound(Random::Range(1, 3) == 1 ? "collision1" : "collision2");
    ++hitCount;
    HitFlash::On(gameObject());
    const bool breaksAnyway = invincibleBreaks && ball->IsInvincible();
    if (hitCount < requiredCount && !breaksAnyway) {
        BounceBack(ball);
        return {ContactOutcome::Bounced, ball};
    }
    return {ContactOutcome::Breaking, ball};
}

// The obstacle's collider is a trigger and pushes nothing: reversing the velocity is the bounce.
void StoryObstacle::BounceBack(PlayerBall* ball) {
    PlaySound("BallBack");
    Rigidbody2D* body = ball->rb ? ball->rb.get() : ball->GetComponent<Rigidbody2D>();
    if (body) body->SetVelocity(body->velocity() * -1.0f);
}

void StoryObstacle::BreakWithExplosion(PlayerBall* ball) {
    if (ball) ball->UseInvincibleBreaks(1);
    if (Camera* camera = Camera::main())
        if (Animator* shake = camera->GetComponent<Animator>()) shake->Play("Shake");
    if (animator) animator->SetBool("Death", true);
    if (ExplosionPool* booms = ExplosionPool::Instance.get())
        if (Explosion* boom = booms->Get()) boom->transform()->SetPosition(transform()->position());
}

void StoryObstacle::GiveBreakEnergy() {
    if (EnergyMgr* energy = EnergyMgr::Instance()) energy->AddEnergy(1);
}

void StoryObstacle::PlaySound(const char* name) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetSound(name, true);
}

}  // namespace upshot
