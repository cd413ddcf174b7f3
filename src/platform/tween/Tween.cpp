/*
 * Carries out calls on a tween handle by finding its slot anew through Live. Setters write
 * straight into the slot and return a copy of the handle; with no live slot they change nothing.
 * Kill leaves the ending to the tween system.
 */
#include "platform/tween/Tween.h"

#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"

namespace upshot {

TweenSlot* Tween::Live() const {
    // Looked up afresh each time: the handle may outlive its tween, and even its world.
    World* world = World::Current();
    TweenSystem* system = world ? world->FindService<TweenSystem>() : nullptr;
    TweenSlot* slot = system ? system->Find(*this) : nullptr;
    // A slot whose target is gone counts as over even before the system's next step frees it.
    return slot && slot->live() ? slot : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenSlot* slot = Live()) slot->ease = ease;
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenSlot* slot = Live()) slot->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (TweenSlot* slot = Live()) {
        slot->target.Reset(target);
        slot->hasTarget = target != nullptr;
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenSlot* slot = Live()) slot->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSlot* slot = Live()) slot->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    // Finish goes by slot number alone, so this check keeps an old handle from ending the tween
    // that now holds the slot.
    if (!Live()) return;
    World::Current()->FindService<TweenSystem>()->Finish(slot_, complete);
}

bool Tween::IsActive() const { return Live() != nullptr; }

float Tween::Elapsed() const {
    const TweenSlot* slot = Live();
    return slot ? slot->elapsed : 0.0f;
}

float Tween::Duration() const {
    const TweenSlot* slot = Live();
    return slot ? slot->duration : 0.0f;
}

}  // namespace upshot
