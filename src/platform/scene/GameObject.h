#pragma once
// GameObject: a named, tagged node of the scene that carries components. Its Transform is always
// its first component. Objects live in the world (the running scene) or, as templates, outside it:
// a template is never updated and only serves as the original that Instantiate copies.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace upshot {

class World;

class GameObject : public Object {
public:
    /// A new live object in the running world, at the origin, active, as a root. The world owns it.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Same, with its transform of type `transformType` (a Transform or a type derived from it).
    static GameObject* Create(std::string name, const TypeInfo& transformType,
                              Transform* parent = nullptr);

    GameObject(std::string name, const TypeInfo& transformType);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }  ///< nullptr for templates
    bool isTemplate() const { return world_ == nullptr; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake (first time) and OnEnable; deactivation runs OnDisable and stops
    /// the routines of every component below.
    void SetActive(bool active);

    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);  ///< nullptr (and an error line) if abstract
    template <typename T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The names from the root to this object joined by "/".
    std::string Path() const;
    bool isDestroyed() const {
        return destroyed_;
    }  ///< Destroy was asked for (it goes at frame end)

    /// The first active object named `name` (or at a "/" path of names) in the world.
    static GameObject* Find(std::string_view name);
    /// The first active object with that tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Engine plumbing, not for game code.
    void OnParentChanged();
    int RootIndex() const;
    void SetWorld(World* world) { world_ = world; }
    void MarkDestroyed() { destroyed_ = true; }
    void SetActiveFlagOnly(bool active) { activeSelf_ = active; }
    void SetActiveInHierarchyFlag(bool active) { activeInHierarchy_ = active; }
    size_t storeIndex = 0;
    bool keptAlive = false;

private:
    friend class World;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    World* world_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
};

// ---- template members ----

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

namespace detail {
template <typename T>
void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    go->GetComponents(out);
    for (Transform* child : go->transform()->children())
        CollectInChildren(child->gameObject(), includeInactive, out);
}
template <typename T>
T* FirstInChildren(const GameObject* go, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    for (Transform* child : go->transform()->children())
        if (T* t = FirstInChildren<T>(child->gameObject(), includeInactive)) return t;
    return nullptr;
}
}  // namespace detail

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Templates are never "active in the hierarchy"; searching one means searching everything.
    return detail::FirstInChildren<T>(this, includeInactive || isTemplate());
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren(this, includeInactive || isTemplate(), out);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace upshot
