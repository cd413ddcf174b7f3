#include "app/AutoplayBot.h"

#include <fmt/format.h>

#include "app/FieldView.h"

#include "core/EventHandler.h"
#include "core/PlayerData.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerControlMgr.h"
#include "ui/PauseEntry.h"

namespace upshot {
namespace {

constexpr const char* kStartButton = "Game/Canvas/StartWnd/BG/Buttons/Start";
constexpr float kHoldSeconds = 0.16f;      // real s: past the 0.1 s the aim needs
constexpr float kCooldownSeconds = 0.05f;  // real s between a release and the next look
constexpr int kReleaseFrames = 2;          // frames the aim sees the drag before the release
constexpr float kPixelsPerSpeed = 20;      // the launch gives 0.05 units/s per pixel of drag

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
    EventHandler::PlayerDeath.Subscribe(this, &AutoplayBot::OnPlayerDeath);
    EventHandler::ObstacleDeath.Subscribe(this, &AutoplayBot::OnObstacleGone);
    EventHandler::BossDeath.Subscribe(this, &AutoplayBot::OnBossDeath);
    logCursor_ = Log::Lines().size();
}

AutoplayBot::~AutoplayBot() {
    EventHandler::PlayerDeath.Unsubscribe(this, &AutoplayBot::OnPlayerDeath);
    EventHandler::ObstacleDeath.Unsubscribe(this, &AutoplayBot::OnObstacleGone);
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
    Input::QueuePointer(PointerAction::Down, centre, InputSource::Bot);
    Input::QueuePointer(PointerAction::Up, centre, InputSource::Bot);
    return true;
}

void AutoplayBot::CloseRun(bool cutOff) {
    current_.cutOff = cutOff;
    current_.best =
        std::max(ReadInt("PlayerData", "point", 0), ReadInt("EndlessScore", "highPoint", 0));
    // A run that reached its game over keeps the score it died with (the level may have been
    // reloaded since); one cut off is counted as it stands.
    if (cutOff) current_.score = ReadInt("EndlessScore", "currentPoint", current_.score);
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
    if (phase_ == Phase::WaitForStart) {
        if (TryClick(world_.FindByPath(kStartButton))) {
            runStart_ = Now();
            Next(Phase::Cooldown);
        }
        return;
    }
    PauseEntry* pauseEntry = FindObjectOfType<PauseEntry>();
    GameObject* panel = pauseEntry ? pauseEntry->deadUI.get() : nullptr;
    const bool over = panel && panel->activeInHierarchy();
    if (phase_ == Phase::GameOver) {
        if (!over) {
            // The panel went without the bot's click (a press that came as the ball died landed
            // on its restart button): the run is over all the same.
            CloseRun();
            Next(Phase::Cooldown);
        } else if (inPhase > 1.0f && TryClick(RestartButton(panel))) {
            CloseRun();
            Next(Phase::Cooldown);
        }
        return;
    }
    if (over) {
        if (phase_ == Phase::Pressing || phase_ == Phase::Aiming || phase_ == Phase::Releasing)
            Input::QueuePointer(PointerAction::Up, dragTo_, InputSource::Bot);
        planner_.Reset();
        Next(Phase::GameOver);
        return;
    }
    Play(inPhase);
}

void AutoplayBot::Next(Phase phase) {
    phase_ = phase;
    phaseStart_ = Now();
}

void AutoplayBot::Play(float inPhase) {
    PlayerControlMgr* control = FindObjectOfType<PlayerControlMgr>();
    switch (phase_) {
        case Phase::Cooldown:
            if (inPhase > kCooldownSeconds) Next(Phase::Idle);
            break;
        case Phase::Idle:
            if (control && control->canControl && !control->isPressing &&
                planner_.ShouldPress(LookAtField()))
                Press();
            break;
        case Phase::Pressing:
            // The aim opens after the hold; without energy the game ends the press by itself.
            if (control && control->aiming)
                Next(Phase::Aiming);
            else if (!control || (!control->isPressing && inPhase > kHoldSeconds)) {
                Input::QueuePointer(PointerAction::Up, pressAt_, InputSource::Bot);
                Next(Phase::Cooldown);
            }
            break;
        case Phase::Aiming: WhileAiming(inPhase); break;
        case Phase::Releasing:
            // The aim reads the pointer in its own frame: let go once it has seen the drag.
            if (--releaseFrames_ <= 0) {
                Input::QueuePointer(PointerAction::Up, dragTo_, InputSource::Bot);
                Next(Phase::Cooldown);
            }
            break;
        default: break;
    }
}

void AutoplayBot::Press() {
    const Vector2 screen = Input::screenSize();
    // High on the field, clear of the game-over panel's buttons should the ball die meanwhile.
    pressAt_ = {screen.x * 0.5f, screen.y * 0.6f};
    dragTo_ = pressAt_;
    Input::QueuePointer(PointerAction::Down, pressAt_, InputSource::Bot);
    Next(Phase::Pressing);
}

void AutoplayBot::WhileAiming(float inPhase) {
    const LaunchPlanner::Release release = planner_.WhileAiming(LookAtField(), inPhase);
    if (release.what == LaunchPlanner::Release::What::Wait) return;
    // The launch is 0.05 × (aiming centre − pointer): drag away from where the ball should go.
    // Letting go where the aim began cancels it at no cost.
    const bool launch = release.what == LaunchPlanner::Release::What::Launch;
    dragTo_ = launch ? pressAt_ - release.launch * kPixelsPerSpeed : pressAt_;
    Input::QueuePointer(PointerAction::Move, dragTo_, InputSource::Bot);
    releaseFrames_ = kReleaseFrames;
    Next(Phase::Releasing);
}

std::string AutoplayBot::Report(int errorLines) const {
    std::string out;
    RunSummary total;
    int best = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
        const RunSummary& r = runs_[i];
        out += fmt::format(
            "run {}{}: score {}, best {}, bosses {}, obstacles broken {}, props taken {}, {:.1f} "
            "s\n",
            i + 1, r.cutOff ? " (cut off, not saved)" : "", r.score, r.best, r.bosses,
            r.obstaclesBroken, r.propsTaken, r.seconds);
        total.score += r.score;
        total.bosses += r.bosses;
        total.obstaclesBroken += r.obstaclesBroken;
        total.propsTaken += r.propsTaken;
        // The best is what was saved: a run cut off by the end of the session never reached its
        // save.
        best = std::max({best, r.best, r.cutOff ? 0 : r.score});
    }
    out += fmt::format(
        "total: runs {}, score {}, best {}, bosses {}, deaths {}, obstacles broken {}, props taken "
        "{}, error lines {}\n",
        runs_.size(), total.score, best, total.bosses, deaths_, total.obstaclesBroken,
        total.propsTaken, errorLines);
    return out;
}

}  // namespace upshot
