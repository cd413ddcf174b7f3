#pragma once
// StateBehaviour: code attached to an animation state by name (a state's "behaviours" list in
// its controller file). Each animator gets its own instance of each behaviour of each state.
// Register a class once, at start-up, in its .cpp file:
//
//     class HideWhenDone : public StateBehaviour {
//         void OnStateExit(Animator& animator) override { ... }
//     };
//     UPSHOT_STATE_BEHAVIOUR(HideWhenDone);
namespace upshot {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    /// The state this behaviour is attached to has just been left (by a transition or Play).
    virtual void OnStateExit(Animator& animator) {}
};

}  // namespace upshot
