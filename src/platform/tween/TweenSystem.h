#pragma once
// TweenSystem: the world's tween service, stepped once per frame at FrameStage::Tweens (after
// LateUpdate). It keeps tweens in reusable slots, so a game that keeps starting tweens allocates
// only when it starts one, never while they run.
//
// Timing rules:
//  - A tween first steps in the frame after the one it was made in (one made between frames
//    steps in the next frame). Its first step reads the start value.
//  - Each step adds the frame's game time (or real time, see Tween::SetUpdate); a frame that adds
//    no time (paused game) is no step at all.
//  - The step that reaches the duration writes the exact end value, runs OnUpdate, then
//    OnComplete, and frees the slot. Callbacks may start, kill or chain tweens freely.
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenSlot.h"

namespace upshot {

class World;

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    /// The current world's tween service (created on first use), or nullptr and an error line
    /// when no world is running.
    static TweenSystem* Current();

    /// Starts a tween of `duration` seconds driven by `driver`, bound to `target` if not null.
    Tween Start(std::unique_ptr<TweenDriver> driver, float duration, Object* target);
    /// Kills every tween bound to `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    int activeCount() const { return active_; }  ///< tweens running now

    /// Generator for cosmetic randomness (shakes), apart from the game's, so effects never shift
    /// the game's own random draws.
    std::minstd_rand& random() { return random_; }

    void RunStage(FrameStage stage) override;

private:
    friend class Tween;

    TweenSlot* Find(Tween tween);
    void Step(uint32_t index);
    void Finish(uint32_t index, bool runComplete);
    void Free(uint32_t index);

    std::deque<TweenSlot> slots_;  ///< a deque: slots never move while callbacks add more
    std::vector<uint32_t> free_;
    int active_ = 0;
    std::minstd_rand random_{20260514u};
};

}  // namespace upshot
