#include "player/RelaunchLesson.h"

#include "core/EventHandler.h"
#include "core/Tags.h"
#include "core/TimeMgr.h"
#include "platform/base/Settings.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"
#include "player/EnergyMgr.h"
#include "player/PlayerControlMgr.h"

namespace upshot {

UPSHOT_REFLECT(RelaunchLesson) {
    t.Field("prompt", &RelaunchLesson::prompt);
    t.Field("deathLine", &RelaunchLesson::deathLine);
    t.Field("warnAbove", &RelaunchLesson::warnAbove);
    t.Field("fallingFaster", &RelaunchLesson::fallingFaster);
    t.Field("slowScale", &RelaunchLesson::slowScale);
    t.Field("showing", &RelaunchLesson::showing);
}

namespace {
constexpr float kInTheAir = 1;       // units/s: a ball this fast or faster is flying, not resting
constexpr float kProbeStep = 0.25f;  // units between the points looked at along the fall

/// Whether something solid (a platform, a piece) lies on the straight way from `from` along
/// `velocity` down to the height `lineY`: then the fall ends there, not on the line. The side
/// bounds only turn a ball back, so they catch nothing.
bool SomethingCatches(const Collider2D* ball, Vector2 from, Vector2 velocity, float lineY) {
    const float drop = from.y - lineY;
    if (drop <= 0 || velocity.y >= 0) return false;
    const Vector2 perUnitDown{velocity.x / -velocity.y, -1};
    for (float down = kProbeStep; down < drop; down += kProbeStep)
        for (Collider2D* found : Physics2D::OverlapPointAll(from + perUnitDown * down))
            if (found != ball && !found->isTrigger() && !found->CompareTag(tags::kBound))
                return true;
    return false;
}
}  // namespace

void RelaunchLesson::OnEnable() {
    EventHandler::BallLaunched.Subscribe(this, &RelaunchLesson::OnBallLaunched);
}
void RelaunchLesson::OnDisable() {
    EventHandler::BallLaunched.Unsubscribe(this, &RelaunchLesson::OnBallLaunched);
}

void RelaunchLesson::Start() {
    GameObject* player = GameObject::FindWithTag(tags::kBall);
    ball_ = player ? player->GetComponent<Rigidbody2D>() : nullptr;
    if (prompt) prompt->gameObject()->SetActive(false);
}

bool RelaunchLesson::FallingTowardTheLine() const {
    if (!ball_ || !deathLine) return false;
    const Vector2 at = ball_->transform()->position().xy(), velocity = ball_->velocity();
    const float lineY = deathLine->position().y, above = at.y - lineY;
    return velocity.y < -fallingFaster && above > 0 && above < warnAbove &&
           !SomethingCatches(ball_->GetComponent<Collider2D>(), at, velocity, lineY);
}

void RelaunchLesson::Update() {
    if (Settings::Current().relaunchLearned) {
        if (showing) Hide();
        return;
    }
    PlayerControlMgr* control = PlayerControlMgr::Instance();
    const bool canLaunch = control->canControl && EnergyMgr::Instance()->energyCount > 0;
    if (control->aiming) {
        // The aim has its own slow motion; the prompt has done its work.
        if (showing && prompt) prompt->gameObject()->SetActive(false);
        return;
    }
    const bool due = canLaunch && FallingTowardTheLine();
    if (due && !showing)
        Show();
    else if (!due && showing)
        Hide();
}

void RelaunchLesson::LateUpdate() { speedBefore_ = ball_ ? ball_->velocity().magnitude() : 0; }

void RelaunchLesson::Show() {
    showing = true;
    if (prompt) prompt->gameObject()->SetActive(true);
    TimeMgr::Instance()->SetTime(slowScale);
}

void RelaunchLesson::Hide() {
    showing = false;
    if (prompt) prompt->gameObject()->SetActive(false);
    // Only the lesson's own slow motion is given back: a pause or an aim keeps theirs.
    if (TimeMgr* time = TimeMgr::Instance(); time->time == slowScale) time->RestoreTime();
}

void RelaunchLesson::OnBallLaunched() {
    if (speedBefore_ < kInTheAir || Settings::Current().relaunchLearned) return;
    Settings::Current().relaunchLearned = true;
    Settings::Save();
    if (showing) Hide();
}

}  // namespace upshot
