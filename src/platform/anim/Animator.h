#pragma once
// Animator: plays an animation controller (content/anim/<controller>.json) on its object. Game
// code steers it with parameters (SetBool, SetTrigger) or jumps to a state with Play; the
// animation system advances it once per frame, after LateUpdate: first it takes at most one
// transition, then it moves the state's time on, calls the events passed on the way and writes
// the state's tracks.
//
// Activating the object starts the controller over: parameters at their defaults, the default
// state from its start. Deactivating it gives every animated property back (see TrackBinding.h).
// A missing controller file is one error line, and the animator does nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/anim/TrackBinding.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace upshot {

/// Which clock an animator runs on.
enum class AnimatorUpdateMode {
    Normal,        ///< game time: slowed and stopped by the time scale
    UnscaledTime,  ///< real time: keeps going while the game is paused
};
UPSHOT_ENUM(AnimatorUpdateMode, AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime);

class Animator : public Component {
    UPSHOT_COMPONENT(Animator, Component)
public:
    std::string controller;  ///< content name, e.g. "Shake" (content/anim/Shake.json)
    float speed = 1;         ///< playback rate (1 normal, 2 twice as fast)
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Times a second the tracks take a new value (0: every frame). Slow ambient motion on a calm
    /// screen looks the same at a few steps a second, and between two steps nothing is redrawn.
    float sampleRate = 0;

    /// Switches to `state` from its start. A state that is already playing (and, if it does not
    /// loop, not yet at its end) goes on undisturbed, so calling Play every frame keeps it going.
    void Play(const std::string& state);
    /// Switches to `state` at `normalizedTime` (0 its start, 1 its end), even if it is playing.
    void PlayFrom(const std::string& state, float normalizedTime);
    /// Sets a trigger: it stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  ///< false when there is no such parameter
    bool HasParameter(const std::string& name) const;

    bool hasController() const { return controller_ != nullptr; }  ///< a controller was read
    /// The state playing now; empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return currentStateName() == state; }
    /// Time in the current state over its length: 0 at its start, 1 at its end, beyond 1 once a
    /// looping state has started over (1.5 = halfway through the second round).
    float normalizedTime() const;

    /// Reduced motion: windows and captions (objects with a RectTransform) move and scale only
    /// between where their animation starts and ends, without its overshoots and pulses. The
    /// field's objects play as written, so the play is the same either way.
    static void SetGentle(bool gentle);
    static bool gentle();

    /// This frame's seconds for this animator (its clock and speed).
    float FrameSeconds() const;
    /// Advances by `seconds`: transition, time, events, tracks. The animation system calls it.
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureBound();
    void Bind();
    void Unbind();
    void StartOver();
    int ParameterIndex(const std::string& name, bool wantTrigger) const;
    void EnterState(int index, float time, bool runExitBehaviours);
    void RestoreTracks(int stateIndex);
    bool TakeTransition();
    bool Holds(const AnimatorTransition& transition) const;
    bool FireEvents(float from, float to, bool includeFrom);
    void FireEvent(const AnimationEvent& event);
    void Sample();
    const AnimatorState* state() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string boundName_;  ///< the controller name the bindings belong to
    bool bound_ = false;
    std::vector<TrackBinding> bindings_;  ///< one per controller target
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  ///< per state
    std::vector<char> parameters_;  ///< bool values and trigger flags, per parameter
    int state_ = -1;
    float time_ = 0;           ///< seconds in the current state (keeps growing when looping)
    bool freshEntry_ = false;  ///< events at the state's very start have yet to fire
    unsigned entries_ = 0;     ///< counts state entries, to notice a switch during events
    bool warnedNoReceiver_ = false;
};

}  // namespace upshot
