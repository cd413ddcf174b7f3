#pragma once
// Tween: a handle to a running tween, made by the Tweener functions. Settings chain:
//
//     Tweener::DOColor(label, {1, 1, 1, 0}, 1.5f).SetEase(Ease::Linear).OnComplete([] { ... });
//
// A handle is weak: once its tween has completed or been killed, every call on it does nothing
// and IsActive() is false, so it is safe to keep one around (for example to kill a fade that may
// have finished). Settings take effect from the tween's next step.
#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"

namespace upshot {

class Object;
class TweenSystem;
struct TweenSlot;

class Tween {
public:
    Tween() = default;  ///< no tween

    /// The easing curve (OutQuad unless set).
    Tween SetEase(Ease ease) const;
    /// true: runs on real time and keeps going while the game is paused; false (the default):
    /// game time, slowed and stopped by the time scale.
    Tween SetUpdate(bool unscaledTime) const;
    /// Binds the tween to `target`: it is killed, without completion, once the target is gone.
    Tween SetTarget(Object* target) const;
    /// Called after every step, the last one included.
    Tween OnUpdate(std::function<void()> callback) const;
    /// Called once, after the last step.
    Tween OnComplete(std::function<void()> callback) const;

    /// Stops the tween; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const;
    /// Still running (not completed, not killed, target still there).
    bool IsActive() const;
    float Elapsed() const;   ///< seconds run so far; 0 when not active
    float Duration() const;  ///< seconds; 0 when not active

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
    /// The slot of this tween in the running world, or nullptr when it is over.
    TweenSlot* Live() const;

    uint32_t slot_ = 0;
    uint64_t serial_ = 0;  ///< unique for the whole run; 0 is no tween
};

}  // namespace upshot
