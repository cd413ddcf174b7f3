#pragma once
// Component: a piece of behaviour attached to a game object. The engine calls its hooks at fixed
// moments of the frame (see World.h for the order); game code overrides the ones it needs.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"

namespace upshot {

class GameObject;
class Transform;
class Collider2D;
class Component;

namespace detail {
/// Which per-frame and trigger hooks a component type declares itself (or through a base below
/// Component): a hook nobody overrides has the type of Component's own member.
template <typename T>
struct HookDeclarations {
    static constexpr bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    static constexpr bool fixedUpdate =
        !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    static constexpr bool lateUpdate =
        !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    static constexpr bool triggerEnter =
        !std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D*)>;
    static constexpr bool triggerExit =
        !std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D*)>;
};
}  // namespace detail

// Declares the reflection hooks of a component class. Use inside the class body; pair it with
// UPSHOT_REFLECT in the .cpp file (see Reflect.h).
#define UPSHOT_COMPONENT(Type, BaseType)                                        \
public:                                                                         \
    template <typename>                                                         \
    friend struct ::upshot::detail::HookDeclarations;                           \
    using Super = BaseType;                                                     \
    static const ::upshot::TypeInfo& StaticType();                              \
    const ::upshot::TypeInfo& GetType() const override { return StaticType(); } \
                                                                                \
private:

class Component : public Object {
public:
    template <typename>
    friend struct detail::HookDeclarations;
    using Super = void;
    Component() = default;
    ~Component() override;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Behaviours can be switched off; a disabled component gets no frame hooks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed routines: run now until their first wait, resumed by the frame loop; they stop when
    // the object is deactivated or destroyed, or on StopAllRoutines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls by name: a callable method of this component (no arguments) after `delay`
    // seconds of game time. They still run while the object is inactive; destruction drops them.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

protected:
    friend class GameObject;
    friend class World;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    /// The pointer went down on this object's collider.
    virtual void OnPointerDown() {}
    /// The press that began on this object's collider was released, wherever the pointer is.
    virtual void OnPointerUp() {}
    /// That press ended without a release (the touch was taken by the system, the focus lost).
    virtual void OnPointerCancel() {}

public:
    // Engine plumbing: lifecycle state kept by the world. Not for game code.
    static constexpr size_t kNoSlot = ~size_t{0};
    struct LifeState {
        bool awoken = false;
        bool enableCalled = false;  ///< OnEnable ran and OnDisable has not yet
        bool started = false;
        bool destroyed = false;   ///< Destroy was asked for
        bool registered = false;  ///< known to the world's hook lists
        /// Place in the world's list for each per-frame hook (Update, FixedUpdate, LateUpdate);
        /// kNoSlot when the type has no such hook.
        size_t hookSlots[3] = {kNoSlot, kNoSlot, kNoSlot};
    };
    const LifeState& life() const { return life_; }
    void RunTriggerEnter(Collider2D* other) { OnTriggerEnter2D(other); }
    void RunTriggerExit(Collider2D* other) { OnTriggerExit2D(other); }
    void RunPointerDown() { OnPointerDown(); }
    void RunPointerUp() { OnPointerUp(); }
    void RunPointerCancel() { OnPointerCancel(); }

private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    LifeState life_;
};

}  // namespace upshot
