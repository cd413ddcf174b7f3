/*
 * Builds game objects, manages their components and looks objects up by name, path or tag.
 * Creation and searches go through the current world. Changes to an object are passed on to the
 * world it belongs to, while one without a world, a template, just keeps its own state.
 */
#include "platform/scene/GameObject.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace upshot {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Create(std::move(name), Transform::StaticType(), parent);
}

GameObject* GameObject::Create(std::string name, const TypeInfo& transformType, Transform* parent) {
    World* w = World::Current();
    if (!w) {
        Log::Errorf("Cannot create {}: no world is running", name);
        return nullptr;
    }
    return w->CreateObject(std::move(name), transformType, parent);
}

// A type that is not a transform, or that cannot be created, falls back to a plain Transform, so
// transform_ is set in every case. The cast relies on the IsA check above it. The transform goes
// into the list before anything else can, which makes it the first component.
GameObject::GameObject(std::string name_, const TypeInfo& transformType) : name(std::move(name_)) {
    Component* t = transformType.IsA(Transform::StaticType()) && transformType.create
                       ? transformType.create()
                       : nullptr;
    if (!t) t = new Transform();
    t->gameObject_ = this;
    transform_ = static_cast<Transform*>(t);
    components_.emplace_back(t);
}

GameObject::~GameObject() {
    // Later components may refer to earlier ones (a collider to its body): release in reverse.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
    // In a world the change has to go through World, which deals with more than this one flag; a
    // template only records it for later.
    if (world_)
        world_->SetActive(this, active);
    else
        activeSelf_ = active;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // Both refusals come before create(), so a failed call leaves the object unchanged.
    if (!type.create) {
        Log::Errorf("Cannot add {} to {}: it is not a concrete component type", type.name, name);
        return nullptr;
    }
    if (type.IsA(Transform::StaticType())) {
        Log::Errorf("Cannot add {} to {}: an object has exactly one transform", type.name, name);
        return nullptr;
    }
    Component* c = type.create();
    c->gameObject_ = this;
    components_.emplace_back(c);
    // The world is told last, when the component already knows its object and is in the list, so
    // code run from here can find both. The object owns the component; the returned pointer does
    // not.
    if (world_) world_->OnComponentAdded(c);
    return c;
}

// Derived types match as well, and the earliest added match is returned.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->GetType().IsA(typeName)) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Climbs to the root, putting each parent's name in front: C under B under A goes "C", "B/C",
    // "A/B/C".
    for (Transform* p = transform_->parent(); p; p = p->parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    if (!w) return nullptr;
    GameObject* found = nullptr;
    // One "/" makes the text a path, which must then match from the root: "B/C" does not find
    // "A/B/C".
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    w->ForEachObject([&](GameObject* go) {
        if (!go->activeInHierarchy()) return true;
        if (isPath ? go->Path() == nameOrPath : go->name == nameOrPath) found = go;
        // The callback's result says whether to go on, so the walk ends at the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    World* w = World::Current();
    GameObject* found = nullptr;
    if (w)
        w->ForEachObject([&](GameObject* go) {
            if (go->activeInHierarchy() && go->tag == t) found = go;
            return found == nullptr;
        });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> found;
    if (World* w = World::Current())
        w->ForEachObject([&](GameObject* go) {
            if (go->activeInHierarchy() && go->tag == t) found.push_back(go);
            // Goes on to the end, as every match is wanted.
            return true;
        });
    return found;
}

void GameObject::OnParentChanged() {
    if (world_) world_->OnParentChanged(this);
}

// Without a world there is no list of roots to look in, so the index is 0.
int GameObject::RootIndex() const { return world_ ? world_->RootIndex(this) : 0; }

}  // namespace upshot
