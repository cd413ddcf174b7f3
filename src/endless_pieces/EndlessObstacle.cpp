#include "endless_pieces/EndlessObstacle.h"

#include <algorithm>
#include <memory>

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/PlayerSettings.h"
#include "core/Tags.h"
#include "pieces/BreakFeel.h"
#include "pieces/ContactRule.h"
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
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"
#include "player/EnergyMgr.h"
#include "player/PlayerBall.h"
#include "ui/PauseEntry.h"

namespace upshot {

namespace {
constexpr float kPopupSeconds = 2;       // the "+N" fades out over this, then ObstacleDeath
constexpr float kPopupRise = 160;        // pixels it rises meanwhile
constexpr float kPopupPop = 0.5f;        // it starts this much larger...
constexpr float kPopupPopShare = 0.08f;  // ...and shrinks to its size over this share of the time
constexpr float kNoAnimatorDeathDelay =
    0.4f;  // s: templates without a break animation die after this

Vector2 ScreenPositionOf(Vector3 world) {
    Camera* camera = Camera::main();
    // Without a main camera the world x and y stand in for the screen position, so the popup still
    // gets a place.
    if (!camera) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}
}  // namespace

UPSHOT_REFLECT(EndlessObstacle) {
    t.Property("RequiredCount", &EndlessObstacle::RequiredCount,
               &EndlessObstacle::SetRequiredCount);
    t.Property("HitCount", &EndlessObstacle::HitCount, &EndlessObstacle::SetHitCount);
    t.Field("point", &EndlessObstacle::point);
    t.Method("Init", &EndlessObstacle::Init);
    t.Method("Death", &EndlessObstacle::Death);
    t.Method("LeaveWithoutPoints", &EndlessObstacle::LeaveWithoutPoints);
}

// Runs from OnEnable and again from Start, so a reused object begins with no hits. point takes the
// required count as it is now: a subclass that sets its count must do so before calling this, or
// set point itself.
void EndlessObstacle::Init() {
    hitCount_ = 0;
    animator = GetComponent<Animator>();
    point = requiredCount_;
}

void EndlessObstacle::OnEnable() {
    Init();
    deathTicket_ = EventHandler::PlayerDeath.Subscribe(this, &EndlessObstacle::LeaveWithoutPoints);
}

void EndlessObstacle::OnDisable() {
    // By its ticket: thousands of obstacles and props may be out, each subscribed.
    EventHandler::PlayerDeath.Unsubscribe(deathTicket_);
    deathTicket_ = {};
}

void EndlessObstacle::Start() { Init(); }

void EndlessObstacle::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag(tags::kCompanion)) {
        OnCompanionHit();
        return;
    }
    if (!other->CompareTag(tags::kBall)) return;
    OnBallHit(other);
}

// The companion's touch is silent: no sound, no shake, no bounce.
void EndlessObstacle::OnCompanionHit() {
    const ContactOutcome outcome = JudgeContact(
        kEndlessCounting, {Toucher::Companion, false, false, hitCount_, requiredCount_});
    hitCount_ = outcome.hitCount;
    HitFlash::On(gameObject());
    if (outcome.result == ContactResult::Breaks) BreakEffects(outcome.energy);
}

void EndlessObstacle::OnBallHit(Collider2D* ball) {
    if (AudioMgr* audio = AudioMgr::Instance())
        audio->SetSound(Random::Range(1, 3) == 1 ? "collision1" : "collision2", true);
    PlayerBall* player = ball->GetComponent<PlayerBall>();
    if (!player) {
        Log::Errorf("{} was touched by a \"Player\" object without a PlayerBall", name());
        return;
    }
    const ContactOutcome outcome =
        JudgeContact(kEndlessCounting, {Toucher::Ball, player->HasDoubleDamage(),
                                        player->IsInvincible(), hitCount_, requiredCount_});
    hitCount_ = outcome.hitCount;
    HitFlash::On(gameObject());
    if (!CompareTag(tags::kBoss) && !PlayerSettings::ReducedMotion())
        Tweener::DOShakePosition(transform(), 0.5f, 0.5f, 20, 100, false, true);
    Log::Debugf("hitCount:{}", hitCount_);
    if (outcome.result == ContactResult::Bounced) {
        AudioMgr::Instance()->SetSound("BallBack", true);
        if (Rigidbody2D* body = player->rb.get()) body->SetVelocity(body->velocity() * -1.0f);
        return;
    }
    if (outcome.usesInvincibleBreak) player->UseInvincibleBreaks(1);
    if (outcome.shakesCamera && !PlayerSettings::ReducedMotion())
        if (Camera* camera = Camera::main())
            if (Animator* shake = camera->GetComponent<Animator>()) shake->Play("Shake");
    BreakEffects(outcome.energy);
    BreakFeel::Felt();
}

void EndlessObstacle::BreakEffects(int energyPaid) {
    // The break animation ends by calling Death by name (content/anim): keep that name.
    if (animator) {
        animator->SetBool("Death", true);
    } else if (!IsInvoking("Death")) {
        Invoke("Death", kNoAnimatorDeathDelay);
    }
    if (ExplosionPool* booms = ExplosionPool::Instance.get())
        if (Explosion* boom = booms->Get()) boom->transform()->SetPosition(transform()->position());
    EnergyMgr::Instance()->AddEnergy(energyPaid);
}

bool EndlessObstacle::Deactivate() {
    if (!deactivateAction) {
        // Placed by the scene itself (the first pieces of a run): it has no pool and just leaves.
        if (!gameObject()->activeSelf()) return false;
        gameObject()->SetActive(false);
        return true;
    }
    // A false result means the pool did not take the object, and Death then pays nothing.
    return deactivateAction(this);
}

void EndlessObstacle::Death() {
    if (animator) animator->SetBool("Death", false);
    if (!Deactivate()) return;
    Log::Debug("Death");
    ShowPointPopup(EventHandler::AddPoint.Raise(point));
}

namespace {
/// The scene's PauseEntry, looked up once rather than by a walk of the whole world at every
/// obstacle's death; found anew when it is gone or switched off.
PauseEntry* ActivePauseEntry() {
    static Ref<PauseEntry> known;
    if (!known || !known->gameObject()->activeInHierarchy()) known = FindObjectOfType<PauseEntry>();
    return known.get();
}
}  // namespace

void EndlessObstacle::ShowPointPopup(int shown) {
    PauseEntry* pauseEntry = ActivePauseEntry();
    RichText* label = pauseEntry ? pauseEntry->HitIncPointText.get() : nullptr;
    if (!label) {
        Log::Error("No PauseEntry with a HitIncPointText in the scene: no points popup");
        return;
    }
    Ref<RichText> popup = Instantiate(label, label->transform()->parent());
    if (!popup) return;
    popup->gameObject()->SetActive(true);
    popup->text = fmt::format("+{0}", shown);
    Ref<EndlessObstacle> self = this;
    auto lastPosition = std::make_shared<Vector3>(transform()->position());
    auto progress = std::make_shared<float>(0.0f);
    // It rises from the obstacle as it fades, after a short pop: the points are seen being won.
    auto follow = [popup, self, lastPosition, progress] {
        if (self) *lastPosition = self->transform()->position();
        RectTransform* rect = popup ? popup->rectTransform() : nullptr;
        if (!rect) return;
        const float t = std::clamp(*progress, 0.0f, 1.0f);
        const float rise = kPopupRise * (1 - (1 - t) * (1 - t));
        rect->SetAnchoredPosition(ScreenPositionOf(*lastPosition) + Vector2{0, rise});
        const float pop = 1 + kPopupPop * std::max(0.0f, 1 - t / kPopupPopShare);
        rect->SetLocalScale({pop, pop, 1});
    };
    follow();
    const Color tint = label->color;
    Tweener::To([progress] { return *progress; },
                [popup, follow, progress, tint](float v) {
                    *progress = v;
                    const float fade = 1 - std::clamp(v, 0.0f, 1.0f);
                    if (popup) popup->color = Color{tint.r, tint.g, tint.b, tint.a * fade};
                    follow();
                },
                1.0f, kPopupSeconds)
        .SetTarget(popup.get())
        .OnComplete([popup, follow, lastPosition] {
            follow();
            if (popup) Destroy(popup->gameObject());
            EventHandler::ObstacleDeath.Raise(*lastPosition);
        });
}

void EndlessObstacle::LeaveWithoutPoints() { Deactivate(); }

}  // namespace upshot
