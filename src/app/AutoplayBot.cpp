#include "app/AutoplayBot.h"

#include <cmath>

#include <fmt/format.h>

#include "core/EventHandler.h"
#include "core/PlayerData.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "endless_pieces/EndlessObstacle.h"
#include "player/EnergyMgr.h"
#include "player/PlayerControlMgr.h"
#include "ui/PauseEntry.h"

namespace upshot {
namespace {

constexpr const char* kStartButton = "Game/Canvas/StartWnd/BG/Buttons/Start";
constexpr float kHoldSeconds = 0.16f;   // past the 0.1 s the aim needs
constexpr float kDragSeconds = 0.06f;   // a short visible drag before letting go
constexpr float kCooldownSeconds = 0.35f;
constexpr float kPixelsPerSpeed = 20;   // the launch gives 0.05 units/s per pixel of drag

/// An int field of the first component of that type name in the world, or `fallback`.
int ReadInt(const char* type, const char* field, int fallback) {
    World* w = World::Current();
    int value = fallback;
    if (w)
        w->ForEachObject([&](GameObject* go) {
            Component* c = go->GetComponent(type);
            if (!c) return true;
            if (const FieldInfo* f = c->GetType().FindField(field)) {
                const Json j = f->write(*c);
                if (j.is_number_integer()) value = j.get<int>();
            }
            return false;
        });
    return value;
}

/// The restart button of the game-over panel: the score keeper's, else the panel's first.
GameObject* RestartButton(GameObject* panel) {
    if (World* w = World::Current()) {
        GameObject* found = nullptr;
        w->ForEachObject([&](GameObject* go) {
            Component* c = go->GetComponent("EndlessScore");
            if (!c) return true;
            if (const FieldInfo* f = c->GetType().FindField("buttonRestart")) {
                const Json ref = f->write(*c);
                if (ref.is_object()) found = w->FindByPath(ref["path"].get<std::string>());
            }
            return false;
        });
        if (found) return found;
    }
    Button* button = panel ? panel->GetComponentInChildren<Button>() : nullptr;
    return button ? button->gameObject() : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(World& world) : world_(world) {
    EventHandler::playerDeath.Subscribe(this, &AutoplayBot::OnPlayerDeath);
    EventHandler::obstacleDeath.Subscribe(this, &AutoplayBot::OnObstacleGone);
    EventHandler::BossDeath.Subscribe(this, &AutoplayBot::OnBossDeath);
    logCursor_ = Log::Lines().size();
}

AutoplayBot::~AutoplayBot() {
    EventHandler::playerDeath.Unsubscribe(this, &AutoplayBot::OnPlayerDeath);
    EventHandler::obstacleDeath.Unsubscribe(this, &AutoplayBot::OnObstacleGone);
    EventHandler::BossDeath.Unsubscribe(this, &AutoplayBot::OnBossDeath);
}

float AutoplayBot::Now() const { return Time::unscaledTime(); }

void AutoplayBot::OnPlayerDeath() {
    ++deaths_;
    // In endless mode a death ends the run (the game-over panel follows).
    current_.score = ReadInt("EndlessScore", "currentPoint", current_.score);
}
void AutoplayBot::OnObstacleGone(Vector3) { ++current_.obstaclesBroken; }
void AutoplayBot::OnBossDeath() { ++current_.bosses; }

void AutoplayBot::CountProps() {
    // A prop taken logs "Death" as it goes back to its pool.
    const auto& lines = Log::Lines();
    if (logCursor_ > lines.size()) logCursor_ = 0;  // the log dropped its oldest lines
    for (; logCursor_ < lines.size(); ++logCursor_)
        if (lines[logCursor_].text == "Death") ++current_.propsTaken;
}

bool AutoplayBot::TryClick(GameObject* button) {
    // A tap on the button's centre, as a finger would: the press and release reach the game
    // through the pointer queue like any other input (and so land in a recording).
    auto* button_ = button ? button->GetComponent<Button>() : nullptr;
    if (!button_ || !button->activeInHierarchy() || !button_->IsInteractable()) return false;
    const auto* rect = dynamic_cast<const RectTransform*>(button->transform());
    const Vector2 centre = rect ? rect->worldCenter().xy() : button->transform()->position().xy();
    Input::QueuePointer(PointerAction::Down, centre);
    Input::QueuePointer(PointerAction::Up, centre);
    return true;
}

void AutoplayBot::CloseRun(bool cutOff) {
    current_.cutOff = cutOff;
    current_.best = std::max(ReadInt("PlayerData", "point", 0), ReadInt("EndlessScore", "highPoint", 0));
    current_.score = ReadInt("EndlessScore", "currentPoint", current_.score);
    current_.seconds = Now() - runStart_;
    runs_.push_back(current_);
    current_ = {};
    runStart_ = Now();
}

void AutoplayBot::Finish() {
    if (phase_ != Phase::WaitForStart) CloseRun(phase_ != Phase::GameOver);
}

void AutoplayBot::Tick() {
    CountProps();
    const float inPhase = Now() - phaseStart_;
    auto next = [&](Phase p) {
        phase_ = p;
        phaseStart_ = Now();
    };
    if (phase_ == Phase::WaitForStart) {
        if (TryClick(world_.FindByPath(kStartButton))) {
            runStart_ = Now();
            next(Phase::Cooldown);
        }
        return;
    }
    PauseEntry* genie = FindObjectOfType<PauseEntry>();
    GameObject* panel = genie ? genie->deadUI.get() : nullptr;
    const bool over = panel && panel->activeInHierarchy();
    if (phase_ == Phase::GameOver) {
        if (!over) next(Phase::Cooldown);
        else if (inPhase > 1.0f && TryClick(RestartButton(panel))) {
            CloseRun();
            next(Phase::Cooldown);
        }
        return;
    }
    if (over) {
        if (phase_ == Phase::Holding || phase_ == Phase::Dragging) Input::QueuePointer(PointerAction::Up, dragTo_);
        next(Phase::GameOver);
        return;
    }
    switch (phase_) {
        case Phase::Cooldown:
            if (inPhase > kCooldownSeconds) next(Phase::Idle);
            break;
        case Phase::Idle: Aim(); if (phase_ == Phase::Holding) phaseStart_ = Now(); break;
        case Phase::Holding:
            if (inPhase > kHoldSeconds) {
                Input::QueuePointer(PointerAction::Move, dragTo_);
                next(Phase::Dragging);
            }
            break;
        case Phase::Dragging:
            if (inPhase > kDragSeconds) {
                Input::QueuePointer(PointerAction::Up, dragTo_);
                next(Phase::Cooldown);
            }
            break;
        default: break;
    }
}

namespace {

constexpr float kGravity = 9.81f;     // units/s², the ball's fall
constexpr float kTopSpeed = 15;       // units/s per axis: the ball's own limit
constexpr float kReach = 10.5f;       // highest a launch can climb with room to spare, units
constexpr float kDangerHeight = 4.5f;  // this close above the death line a falling ball is saved
constexpr float kDangerSeconds = 0.8f; // ... or this close in time at its present speed

/// The launch that meets `target` while still rising (a little before the top of the arc).
Vector2 LaunchToward(Vector3 from, Vector3 target) {
    const float dx = target.x - from.x;
    const float dy = std::max(target.y - from.y, 0.5f);
    const float time = 0.85f * std::sqrt(2 * dy / kGravity);
    return {Clamp(dx / time, -kTopSpeed, kTopSpeed), Clamp(dy / time + kGravity * time / 2, 4, kTopSpeed)};
}

/// Something worth hitting above the ball and within reach: the nearest obstacle or the boss.
bool FindTarget(Vector3 from, Vector3& target) {
    float best = 1e9f;
    for (const char* tag : {"OB", "Boss"})
        for (GameObject* ob : GameObject::FindGameObjectsWithTag(tag)) {
            if (!ob->activeInHierarchy()) continue;
            const Vector3 at = ob->transform()->position();
            const float dy = at.y - from.y;
            if (dy < 0.8f || dy > kReach) continue;
            // Straight up is cheapest; every hit still needed costs a launch, and obstacles that
            // break give the energy back, so the nearly broken ones come first.
            const EndlessObstacle* obstacle = ob->GetComponent<EndlessObstacle>();
            const int hitsLeft = obstacle ? std::max(obstacle->RequiredCount() - obstacle->HitCount(), 1) : 4;
            const float d = std::abs(at.x - from.x) * 0.6f + dy + 3.0f * static_cast<float>(hitsLeft - 1);
            if (d < best) {
                best = d;
                target = at;
            }
        }
    return best < 1e8f;
}

float DeathLineHeight() {
    GameObject* line = GameObject::FindWithTag("DeadLine");
    return line ? line->transform()->position().y : -1e9f;
}

}  // namespace

Vector2 AutoplayBot::ChooseLaunch() const {
    GameObject* ball = GameObject::FindWithTag("Player");
    if (!ball) return {0, 12};
    const Vector3 from = ball->transform()->position();
    Vector3 target;
    if (FindTarget(from, target)) return LaunchToward(from, target);
    // Nothing in reach: climb, leaning back towards the middle of the course.
    // (The bot draws from its own generator: the game's belongs to the game, so a replay without
    // the bot sees the same draws.)
    return {Clamp(-from.x * 0.8f, -3, 3) + std::uniform_real_distribution<float>(-0.5f, 0.5f)(jitter_), 14};
}

bool AutoplayBot::GoodMomentToLaunch() const {
    GameObject* ball = GameObject::FindWithTag("Player");
    if (!ball) return false;
    auto* body = ball->GetComponent<Rigidbody2D>();
    const float vy = body ? body->velocity().y : 0;
    const float height = ball->transform()->position().y - DeathLineHeight();
    // About to fall onto the death line (it rises with each glide of the camera).
    if (vy < 0 && (height < kDangerHeight || height < -vy * kDangerSeconds)) return true;
    if (EnergyMgr::Instance()->energyCount <= 1) return false;  // the last unit is for that
    // Near the top of a flight or resting: the next launch starts from the highest point.
    return vy < 1.5f;
}

void AutoplayBot::Aim() {
    PlayerControlMgr* control = FindObjectOfType<PlayerControlMgr>();
    if (!control || !control->canControl || control->isPressing) return;
    if (EnergyMgr::Instance()->energyCount <= 0 || !GoodMomentToLaunch()) return;
    const Vector2 launch = ChooseLaunch();
    const Vector2 screen = Input::screenSize();
    pressAt_ = {screen.x * 0.5f, screen.y * 0.36f};
    // The launch is 0.05 × (aiming centre − pointer): drag away from where the ball should go.
    dragTo_ = pressAt_ - launch * kPixelsPerSpeed;
    Input::QueuePointer(PointerAction::Down, pressAt_);
    phase_ = Phase::Holding;
}

std::string AutoplayBot::Report(int errorLines) const {
    std::string out;
    RunSummary total;
    int best = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
        const RunSummary& r = runs_[i];
        out += fmt::format("run {}{}: score {}, best {}, bosses {}, obstacles broken {}, props taken {}, {:.1f} s\n", i + 1,
                           r.cutOff ? " (cut off, not saved)" : "", r.score, r.best, r.bosses, r.obstaclesBroken,
                           r.propsTaken, r.seconds);
        total.score += r.score;
        total.bosses += r.bosses;
        total.obstaclesBroken += r.obstaclesBroken;
        total.propsTaken += r.propsTaken;
        // The best is what was saved: a run cut off by the end of the session never reached its save.
        best = std::max({best, r.best, r.cutOff ? 0 : r.score});
    }
    out += fmt::format(
        "total: runs {}, score {}, best {}, bosses {}, deaths {}, obstacles broken {}, props taken {}, error lines {}\n",
        runs_.size(), total.score, best, total.bosses, deaths_, total.obstaclesBroken, total.propsTaken, errorLines);
    return out;
}

}  // namespace upshot
