/*
 * Connects a component to its object and its world: activation, timed routines and calls by name.
 * The component holds no timers itself; the world's routine and delayed-call lists do, keyed by
 * the component, so they are reached through the game object and do nothing while it is in no
 * world.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

// Made and registered on the first call and never deleted, so references to it stay valid until
// the process ends. The hook flags are false because Component's own hooks are empty.
const TypeInfo& Component::StaticType() {
    static const TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = "Component";
        t->hasUpdate = t->hasFixedUpdate = t->hasLateUpdate = false;
        t->hasTriggerEnter = t->hasTriggerExit = false;
        TypeRegistry::Add(t);
        return t;
    }();
    return *info;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

// A component marked destroyed counts as inactive at once, even while its object still exists.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !life_.destroyed && gameObject_ && gameObject_->activeInHierarchy();
}

// Outside a world only the flag changes. OnDisable runs only to answer an earlier OnEnable, so a
// component that never became active gets neither.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* w = gameObject_ ? gameObject_->world() : nullptr) {
        if (enabled)
            w->OnComponentAdded(this);  // runs OnEnable (and Awake) when active
        else if (life_.enableCalled) {
            // Cleared before the hook: if OnDisable enables the component again, the mark of that
            // new OnEnable is not wiped afterwards.
            life_.enableCalled = false;
            OnDisable();
        }
    }
}

// Only the object has to be active; the component's own enabled flag is not checked. A refused
// start returns 0.
RoutineId Component::StartRoutine(Routine routine) {
    World* w = gameObject_ ? gameObject_->world() : nullptr;
    if (!w || !gameObject_->activeInHierarchy()) {
        Log::Errorf("Cannot start a routine on {}: the object is inactive", name());
        return 0;
    }
    return w->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (World* w = gameObject_->world()) w->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (World* w = gameObject_->world()) w->routines().StopAll(this);
}

// A repeat rate of 0 makes the call run once.
void Component::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (World* w = gameObject_->world()) w->delayedCalls().Add(this, method, delay, repeatRate);
}

void Component::CancelInvoke() {
    if (World* w = gameObject_->world()) w->delayedCalls().Cancel(this);
}

void Component::CancelInvoke(std::string_view method) {
    if (World* w = gameObject_->world()) w->delayedCalls().Cancel(this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    World* w = gameObject_->world();
    return w && w->delayedCalls().IsPending(this, method);
}

}  // namespace upshot
