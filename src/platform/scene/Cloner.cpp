/*
 * Copies a game object with its components and children, and hands the copy to the running world.
 * CloneTree first builds the whole tree and records which copy belongs to which original;
 * CopyFields then copies the field values with that map at hand. The Instantiate functions differ
 * in how they place the copy's root before the world adopts it.
 */
#include "platform/scene/Cloner.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace upshot {

void Cloner::CloneTree(const GameObject* original) { CloneNode(original, nullptr); }

GameObject* Cloner::CloneNode(const GameObject* source, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(source->name, source->transform()->GetType());
    GameObject* copy = owned.get();
    // tree_ owns the copies until the tree is taken out. The raw pointers kept in remap_ and
    // pairs_ stay good when the vector grows, since only the owning pointers move.
    tree_.push_back(std::move(owned));
    copy->tag = source->tag;
    copy->SetActiveFlagOnly(source->activeSelf());
    remap_[source] = copy;
    remap_[source->transform()] = copy->transform();
    pairs_.emplace_back(source->transform(), copy->transform());
    const auto& comps = source->components();
    // Starts at 1 because the first component is the transform, which the new object already has
    // and which was paired above.
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = copy->AddComponent(comps[i]->GetType());
        // A component that could not be added gets no entry in the map or the pairs: its fields
        // are not copied, and CopyOf returns null for it.
        if (!c) continue;
        remap_[comps[i].get()] = c;
        pairs_.emplace_back(comps[i].get(), c);
    }
    if (parent) copy->transform()->SetParent(parent->transform(), false);
    for (Transform* child : source->transform()->children()) CloneNode(child->gameObject(), copy);
    return copy;
}

// Must run after the whole tree exists: a field may refer to an object that is cloned later than
// its owner, and the map has to know that object by then.
void Cloner::CopyFields() {
    const CopyContext ctx{remap_};
    for (const auto& pair : pairs_) {
        const Component& source = *pair.first;
        Component& target = *pair.second;
        source.GetType().ForEachField([&](const FieldInfo& f) { f.copy(source, target, ctx); });
        target.SetEnabled(source.enabled());
    }
}

Object* Cloner::CopyOf(const Object* original) const {
    auto it = remap_.find(original);
    return it == remap_.end() ? nullptr : it->second;
}

namespace {
/// The copy, placed: as a root at the original's world placement, or under `parent`.
Cloner PrepareCopy(const GameObject* original, bool useWorldPlacement) {
    Cloner cloner;
    cloner.CloneTree(original);
    cloner.CopyFields();
    Transform* t = cloner.root()->transform();
    // Comes after CopyFields, which goes over the transform as well and could overwrite the
    // placement. An original at local (1, 0) under an unturned, unscaled parent at (5, 0) gives a
    // root at (6, 0).
    if (useWorldPlacement) {
        t->SetLocalPosition(original->transform()->position());
        t->SetLocalRotation(original->transform()->rotation());
        t->SetLocalScale(original->transform()->lossyScale());
    }
    return cloner;
}

World* RunningWorld(const char* what) {
    World* w = World::Current();
    if (!w) Log::Errorf("Cannot instantiate {}: no world is running", what);
    return w;
}
}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate was given no object");
        return nullptr;
    }
    World* w = RunningWorld(original->name.c_str());
    if (!w) return nullptr;
    // Without a parent the world placement is used whatever the flag says, as the original's local
    // values are relative to a parent the copy will not have.
    Cloner cloner = PrepareCopy(original, !parent || worldPositionStays);
    return w->Adopt(cloner.TakeTree(), parent, !worldPositionStays);
}

GameObject* Instantiate(GameObject* original, Vector3 position, float rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate was given no object");
        return nullptr;
    }
    World* w = RunningWorld(original->name.c_str());
    if (!w) return nullptr;
    Cloner cloner = PrepareCopy(original, false);
    Transform* t = cloner.root()->transform();
    // `position` and `rotation` are in world terms and are turned into the parent's: a rotation of
    // 90 under a parent turned by 30 is stored as 60.
    t->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t->SetLocalRotation(parent ? rotation - parent->rotation() : rotation);
    return w->Adopt(cloner.TakeTree(), parent, true);
}

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate was given no component");
        return nullptr;
    }
    World* w = RunningWorld(original->name().c_str());
    if (!w) return nullptr;
    Cloner cloner = PrepareCopy(original->gameObject(), !parent || worldPositionStays);
    // The whole object is cloned, and the map then leads from the given component to its
    // counterpart. The cast holds because a component is mapped to a component.
    auto* copy = static_cast<Component*>(cloner.CopyOf(original));
    w->Adopt(cloner.TakeTree(), parent, !worldPositionStays);
    return copy;
}

}  // namespace upshot
