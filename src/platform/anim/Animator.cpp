/*
 * Plays a controller's states on one object. Each frame Advance takes at most one transition,
 * moves the state's time on, fires the events passed and then applies the tracks through the
 * bindings. Triggers and bools only set parameters, which the next Advance reads, while Play and
 * PlayFrom enter a state at once. Every entry point that changes something calls EnsureBound
 * first, so a new controller name takes effect there. Events and exit behaviours may disable the
 * object or switch its state, so the code checks for both after calling them.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(Animator) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("updateMode", &Animator::updateMode);
    t.Field("sampleRate", &Animator::sampleRate);
    t.Method("Play", &Animator::Play);
    t.Method("PlayFrom", &Animator::PlayFrom);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    t.Method("SetBool", &Animator::SetBool);
    t.Method("GetBool", &Animator::GetBool);
    t.Method("CurrentState", &Animator::currentStateName);
    t.Method("NormalizedTime", &Animator::normalizedTime);
}

namespace {
const std::string kNoState;
// Frame times add up with rounding errors; a state of 0.2 s must end after four frames of 0.05 s.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

// ---------------------------------------------------------------- life cycle

void Animator::Awake() { EnsureBound(); }

// Joins the system even when no controller is bound yet: Advance binds it once a name is set. Each
// time it is switched on, the animator begins again from the default state and default parameters.
void Animator::OnEnable() {
    if (World* w = gameObject()->world()) w->Service<AnimationSystem>().Add(this);
    if (EnsureBound()) StartOver();
}

void Animator::OnDisable() {
    // The state index stays as it is, but the next OnEnable starts over.
    RestoreTracks(state_);
    if (World* w = gameObject()->world())
        if (AnimationSystem* system = w->FindService<AnimationSystem>()) system->Remove(this);
}

bool Animator::EnsureBound() {
    // A failed lookup also counts as bound, so a missing controller is not looked up again every
    // frame, only when the name changes.
    if (bound_ && boundName_ == controller) return controller_ != nullptr;
    Unbind();
    Bind();
    return controller_ != nullptr;
}

void Animator::Bind() {
    bound_ = true;
    boundName_ = controller;
    if (controller.empty()) return;  // no controller set (yet): nothing to do, nothing to say
    controller_ = AnimatorControllerLibrary::Get(controller);
    if (!controller_) return;
    // One binding per target, in the controller's order, because tracks refer to them by index.
    for (const TrackTarget& target : controller_->targets)
        bindings_.push_back(TrackBinding::Bind(gameObject(), target, controller_->name));
    // One list per state, indexed like the states; a name for which the registry gives nothing is
    // left out.
    behaviours_.resize(controller_->states.size());
    for (size_t s = 0; s < controller_->states.size(); ++s)
        for (const std::string& name : controller_->states[s].behaviours)
            if (auto behaviour = StateBehaviourRegistry::Create(name))
                behaviours_[s].push_back(std::move(behaviour));
    StartOver();
}

void Animator::Unbind() {
    // Must come first: it needs the controller and the bindings that the next lines drop.
    RestoreTracks(state_);
    controller_.reset();
    bindings_.clear();
    behaviours_.clear();
    parameters_.clear();
    state_ = -1;
    bound_ = false;
}

// Needs a bound controller. Pending triggers are lost here, since every parameter goes back to its
// default.
void Animator::StartOver() {
    RestoreTracks(state_);
    parameters_.assign(controller_->parameters.size(), 0);
    for (size_t i = 0; i < parameters_.size(); ++i)
        parameters_[i] = controller_->parameters[i].defaultValue;
    // With no state to leave, EnterState neither restores tracks a second time nor runs exit
    // behaviours.
    state_ = -1;
    EnterState(controller_->defaultState, 0, false);
}

// ---------------------------------------------------------------- parameters and Play

int Animator::ParameterIndex(const std::string& name, bool wantTrigger) const {
    // Gives -1 for an unknown name or the wrong kind of parameter; setters then change nothing and
    // GetBool answers false.
    if (!controller_) return -1;
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Log::Warningf("Animator on {}: controller {} has no parameter {}", gameObject()->Path(),
                      controller_->name, name);
        return -1;
    }
    const bool isTrigger =
        controller_->parameters[static_cast<size_t>(index)].type == ParameterType::Trigger;
    if (isTrigger != wantTrigger) {
        Log::Warningf("Animator on {}: parameter {} of controller {} is not a {}",
                      gameObject()->Path(), name, controller_->name,
                      wantTrigger ? "trigger" : "bool");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (!EnsureBound()) return;
    // The trigger stays set until a transition that tests it is taken, it is reset, or the
    // animator starts over. Setting it twice before then counts once.
    if (int i = ParameterIndex(name, true); i >= 0) parameters_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!EnsureBound()) return;
    if (int i = ParameterIndex(name, true); i >= 0) parameters_[static_cast<size_t>(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!EnsureBound()) return;
    if (int i = ParameterIndex(name, false); i >= 0) parameters_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    // Being const, this cannot rebind: after a change of controller name it answers false until
    // another call has bound the new one.
    if (!controller_ || boundName_ != controller) return false;
    const int i = ParameterIndex(name, false);
    return i >= 0 && parameters_[static_cast<size_t>(i)];
}

bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::Play(const std::string& stateName) {
    if (!EnsureBound()) return;
    const int index = controller_->FindState(stateName);
    if (index < 0) {
        Log::Warningf("Animator on {}: controller {} has no state {}", gameObject()->Path(),
                      controller_->name, stateName);
        return;
    }
    const AnimatorState* playing = state();
    // Asking for the state already playing does not restart it, unless it has run out. A state of
    // 0.5 s that does not loop ignores the call at 0.3 s and starts again at 0.5 s; a looping one
    // is never restarted here.
    const bool stillPlaying = index == state_ && (playing->loop || time_ < playing->length);
    if (!stillPlaying) EnterState(index, 0, true);
}

void Animator::PlayFrom(const std::string& stateName, float normalizedTime) {
    if (!EnsureBound()) return;
    const int index = controller_->FindState(stateName);
    if (index < 0) {
        Log::Warningf("Animator on {}: controller {} has no state {}", gameObject()->Path(),
                      controller_->name, stateName);
        return;
    }
    // Unlike Play, this restarts even the current state. A fraction of 0.5 in a state of 2 s
    // begins at 1 s, and a negative one begins at 0.
    EnterState(
        index,
        std::max(normalizedTime, 0.0f) * controller_->states[static_cast<size_t>(index)].length,
        true);
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* s = state();
    return s ? s->name : kNoState;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    // Not wrapped: a loop of 2 s that has run for 5 s gives 2.5.
    return s ? time_ / s->length : 0.0f;
}

const AnimatorState* Animator::state() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states[static_cast<size_t>(state_)];
}

// ---------------------------------------------------------------- states

void Animator::EnterState(int index, float time, bool runExitBehaviours) {
    const int left = state_;
    // The old state's tracks are restored before the new state applies its own, so a property that
    // only the old one animates does not keep its last animated value.
    RestoreTracks(left);
    state_ = index;
    time_ = time;
    freshEntry_ = true;
    // Lets FireEvents notice a switch even when the same state is entered again.
    ++entries_;
    if (!runExitBehaviours || left < 0) return;
    // The behaviours of the state just left; one may hide the object (and so end the frame's work).
    auto& leaving = behaviours_[static_cast<size_t>(left)];
    for (size_t i = 0; i < leaving.size(); ++i) {
        // The new state is already current here, so a behaviour that asks for the state sees the
        // one entered, not the one left.
        leaving[i]->OnStateExit(*this);
        if (!isActiveAndEnabled()) return;
    }
}

void Animator::RestoreTracks(int stateIndex) {
    if (!controller_ || stateIndex < 0) return;
    for (const AnimationTrack& track : controller_->states[static_cast<size_t>(stateIndex)].tracks)
        bindings_[static_cast<size_t>(track.target)].Restore();
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // The exit time is a fraction of the length: 0.9 of 2 s holds from 1.8 s on. Time in a loop is
    // not wrapped, so once reached it goes on holding in later rounds.
    if (t.hasExitTime && time_ + kTimeSlack < t.exitTime * state()->length) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (static_cast<bool>(parameters_[static_cast<size_t>(c.parameter)]) != c.expected)
            return false;
    return true;
}

bool Animator::TakeTransition() {
    const AnimatorTransition* chosen = nullptr;
    for (int i : controller_->anyStateTransitions) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(i)];
        // Transitions from any state come before the state's own, and the first that holds wins.
        // Those leading to the current state are passed over, or a bool left on would enter it
        // anew every frame.
        if (t.to != state_ && Holds(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (int i : controller_->states[static_cast<size_t>(state_)].transitions) {
            const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(i)];
            if (Holds(t)) {
                chosen = &t;
                break;
            }
        }
    if (!chosen) return false;
    // Only the chosen transition's triggers are cleared; others stay pending. This comes before
    // EnterState, so a trigger set by an exit behaviour survives for the next frame.
    for (const AnimatorCondition& c : chosen->conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
            ParameterType::Trigger)
            parameters_[static_cast<size_t>(c.parameter)] =
                0;  // a transition consumes its triggers
    EnterState(chosen->to, 0, true);
    return true;
}

// ---------------------------------------------------------------- the frame

float Animator::FrameSeconds() const {
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                    : Time::deltaTime();
    return dt * speed;
}

void Animator::Advance(float seconds) {
    if (!EnsureBound()) return;
    const auto keep =
        controller_;  // events may rename the controller; finish the frame with this one
    // Judged on the time reached last frame; a state entered here gets this frame's seconds.
    if (TakeTransition() && !isActiveAndEnabled()) return;
    const float from = time_;
    // A negative speed holds the state still instead of running it backwards.
    time_ += std::max(seconds, 0.0f);
    const bool includeFrom = freshEntry_;
    // Cleared before the events fire: if one of them enters a state, the flag it sets must last
    // until the next Advance, so that events at that state's start are not missed.
    freshEntry_ = false;
    if (!FireEvents(from, time_, includeFrom)) return;
    Sample();
}

bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimatorState& s = *state();
    if (s.events.empty()) return true;
    const unsigned entry = entries_;
    // A looping state passes its events once per round; count the rounds this step touches.
    const int firstRound = s.loop ? static_cast<int>(std::floor(from / s.length)) - 1 : 0;
    const int lastRound = s.loop ? static_cast<int>(std::floor((to + kTimeSlack) / s.length)) : 0;
    for (int round = firstRound; round <= lastRound; ++round) {
        for (const AnimationEvent& e : s.events) {
            const float at = static_cast<float>(round) * s.length + e.time;
            // The slack sits at both ends so that frames neither skip nor repeat an event. With
            // one at 0.2 s and a frame ending at 0.199999, it fires now, and the next frame,
            // starting there, rejects it. An event exactly at the start counts only on a fresh
            // entry. In a loop of 1 s, a step from 0.9 to 1.2 fires an event at 0.1, which falls
            // at 1.1 in round 1.
            const bool passed =
                (at > from + kTimeSlack || (includeFrom && at >= from)) && at <= to + kTimeSlack;
            if (!passed) continue;
            FireEvent(e);
            // False makes Advance stop before sampling, so the tracks restored by OnDisable are
            // not applied again.
            if (!isActiveAndEnabled()) return false;
            if (entries_ != entry) return true;  // an event switched state: its events wait
        }
    }
    return true;
}

void Animator::FireEvent(const AnimationEvent& event) {
    static const Json kNoArguments = Json::array();
    GameObject* go = gameObject();
    bool received = false;
    for (size_t i = 0; i < go->components().size(); ++i) {  // a method may add components
        Component* c = go->components()[i].get();
        const MethodInfo* method = c->GetType().FindMethod(event.method);
        // Every component with a matching method that takes no arguments is called, not just the
        // first.
        if (!method || method->arity != 0) continue;
        ReadContext context;
        method->call(*c, kNoArguments, context);
        received = true;
    }
    // Reported once per animator, or a looping state could log it every round.
    if (!received && !warnedNoReceiver_) {
        warnedNoReceiver_ = true;
        Log::Errorf("Animation event {} of controller {} on {}: no component there has a method {}",
                    event.method, controller_->name, go->Path(), event.method);
    }
}

namespace {
// Shared by all animators and read at each sample, so a change shows from the next frame.
bool g_gentle = false;

// Colour and alpha tracks are left out, so fades play in full even when gentle is on.
bool IsMotion(TrackProperty p) {
    return p == TrackProperty::Scale || p == TrackProperty::Position ||
           p == TrackProperty::Rotation;
}
}  // namespace

void Animator::SetGentle(bool gentle) { g_gentle = gentle; }
bool Animator::gentle() { return g_gentle; }

void Animator::Sample() {
    const AnimatorState& s = *state();
    // A loop of 2 s at 5 s samples at 1 s; a state that does not loop holds its end.
    float local = s.loop ? std::fmod(time_, s.length) : std::min(time_, s.length);
    // Rounds down to whole steps: at a rate of 10, 0.37 s samples as 0.3 s, which gives a stepped
    // look.
    if (sampleRate > 0) local = std::floor(local * sampleRate) / sampleRate;
    const bool onScreenUi = transform()->GetType().IsA("RectTransform");
    for (const AnimationTrack& track : s.tracks) {
        const size_t target = static_cast<size_t>(track.target);
        // Calming needs the animator's own object to be on-screen UI; motion on other objects
        // keeps its overshoots and pulses.
        const bool calm = g_gentle && onScreenUi && IsMotion(controller_->targets[target].property);
        bindings_[target].Apply(calm ? track.SampleBetweenEnds(local) : track.Sample(local));
    }
}

}  // namespace upshot
