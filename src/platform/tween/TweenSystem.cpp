#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"

namespace upshot {
namespace {
// Serials are unique across worlds, so a handle kept from an old world never matches a new one.
uint64_t gNextSerial = 1;
}  // namespace

TweenSystem::TweenSystem(World& world) { world.AddSystem(FrameStage::Tweens, this); }
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    World* world = World::Current();
    if (!world) {
        Log::Error("Cannot start a tween: no world is running");
        return nullptr;
    }
    return &world->Service<TweenSystem>();
}

Tween TweenSystem::Start(std::unique_ptr<TweenDriver> driver, float duration, Object* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        free_.reserve(slots_.size());  // so that freeing a slot later never allocates
    }
    TweenSlot& s = slots_[index];
    s.serial = gNextSerial++;
    s.driver = std::move(driver);
    s.target.Reset(target);
    s.hasTarget = target != nullptr;
    s.duration = std::max(duration, 0.0f);
    s.elapsed = 0;
    s.ease = Ease::OutQuad;
    s.unscaled = false;
    s.started = false;
    s.firstFrame = Time::frameCount() + (Time::frameInProgress() ? 1 : 0);
    ++active_;
    return Tween(index, s.serial);
}

TweenSlot* TweenSystem::Find(Tween tween) {
    if (tween.serial_ == 0 || tween.slot_ >= slots_.size()) return nullptr;
    TweenSlot& s = slots_[tween.slot_];
    return s.serial == tween.serial_ ? &s : nullptr;
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    int killed = 0;
    // Completion callbacks may start new tweens on the same target; those are not ours to kill.
    const uint64_t newest = gNextSerial;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        TweenSlot& s = slots_[i];
        if (s.serial != 0 && s.serial < newest && s.hasTarget && s.target.raw() == target &&
            s.target.get()) {
            Finish(i, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::RunStage(FrameStage) {
    // Tweens started by callbacks during this loop wait for the next frame (firstFrame).
    for (uint32_t i = 0; i < slots_.size(); ++i) Step(i);
}

void TweenSystem::Step(uint32_t index) {
    TweenSlot& s = slots_[index];
    if (s.serial == 0 || s.firstFrame > Time::frameCount()) return;
    if (s.hasTarget && !s.target.get()) {
        Free(index);  // the target went: no end value, no completion
        return;
    }
    const float dt = s.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0) return;
    if (!s.started) {
        s.started = true;
        s.driver->Begin();
    }
    s.elapsed += dt;
    const bool done = s.elapsed >= s.duration;
    const Ease ease = Tweener::gentle() ? Easing::WithoutOvershoot(s.ease) : s.ease;
    s.driver->Apply(done ? 1.0f : Easing::Evaluate(ease, s.elapsed / s.duration));

    const uint64_t serial = s.serial;
    if (s.onUpdate) {
        // Run it from a local: the callback may kill this tween, which clears the slot.
        std::function<void()> callback = std::move(s.onUpdate);
        callback();
        if (s.serial != serial) return;
        if (!s.onUpdate) s.onUpdate = std::move(callback);
    }
    if (done) Finish(index, true);
}

void TweenSystem::Finish(uint32_t index, bool runComplete) {
    TweenSlot& s = slots_[index];
    const bool targetGone = s.hasTarget && !s.target.get();
    if (runComplete && !targetGone && s.elapsed < s.duration) {
        // Completing early: jump to the end value first.
        if (!s.started) {
            s.started = true;
            s.driver->Begin();
        }
        s.elapsed = s.duration;
        s.driver->Apply(1.0f);
    }
    std::function<void()> onComplete =
        runComplete && !targetGone ? std::move(s.onComplete) : nullptr;
    Free(index);
    if (onComplete) onComplete();
}

void TweenSystem::Free(uint32_t index) {
    TweenSlot& s = slots_[index];
    if (s.serial == 0) return;
    free_.push_back(index);
    s.serial = 0;
    s.driver.reset();
    s.target.Reset();
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    --active_;
}

}  // namespace upshot
