/*
 * Keeps a tree of placements in which a node stores values relative to its parent and works out
 * world values by recursing up the chain. Setters write a local value, then stamp the node, so
 * readers can detect a change by comparing numbers. The same stamping step walks down to tell
 * watchers, using per-node counts to skip subtrees that have none. Reparenting must keep links,
 * counts and stamps in step, and ends by telling the game object.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/PortableMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(Transform) {
    t.Property("position", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("rotation", &Transform::localRotation, &Transform::SetLocalRotation);
    t.Property("scale", &Transform::localScale, &Transform::SetLocalScale);
}

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;  // most objects never turn: skip the trigonometry
    const float r = degrees * kDegToRad;
    const float c = PortableMath::Cos(r), s = PortableMath::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

namespace {
// Shared by all transforms, so the newest stamp on a parent chain rises whenever any link is
// touched. With separate counters, a child at 9 would hide its parent going from 2 to 3. The first
// stamp given out is 1, so 0 means never touched.
uint64_t gLastStamp = 0;
}

void Transform::Touch() {
    stamp_ = ++gLastStamp;
    if (movesWatchedBelow_) TellWatchersBelow(*this, false);
}

void Transform::TouchScale() {
    stamp_ = ++gLastStamp;
    scaleStamp_ = stamp_;
    if (watchedBelow_) TellWatchersBelow(*this, true);
}

// `moved` stays the same through the recursion. The loops hold iterators, so a callback must not
// add or remove watchers or children on the nodes being walked.
void Transform::TellWatchersBelow(const Transform& moved, bool scaleOrParent) const {
    for (const Watcher& w : watchers_)
        if (scaleOrParent || w.moves) w.watcher->OnPlacementChanged(moved, scaleOrParent);
    for (const Transform* child : children_)
        if (scaleOrParent ? child->watchedBelow_ : child->movesWatchedBelow_)
            child->TellWatchersBelow(moved, scaleOrParent);
}

void Transform::AddWatcher(PlacementWatcher* watcher) {
    watchers_.push_back({watcher, true});
    CountWatchers(1, 1);
}

void Transform::RemoveWatcher(PlacementWatcher* watcher) {
    auto it = std::find_if(watchers_.begin(), watchers_.end(),
                           [&](const Watcher& w) { return w.watcher == watcher; });
    if (it == watchers_.end()) return;
    const bool moves = it->moves;
    watchers_.erase(it);
    CountWatchers(-1, moves ? -1 : 0);
}

void Transform::WatchMoves(PlacementWatcher* watcher, bool moves) {
    auto it = std::find_if(watchers_.begin(), watchers_.end(),
                           [&](const Watcher& w) { return w.watcher == watcher; });
    if (it == watchers_.end() || it->moves == moves) return;
    it->moves = moves;
    CountWatchers(0, moves ? 1 : -1);
}

// Keeps the counts equal to a full tally of each subtree, from here up to the root. A negative
// delta works through unsigned wrap-around: adding the cast of -1 to 5 gives 4.
void Transform::CountWatchers(int delta, int movesDelta) {
    for (Transform* t = this; t; t = t->parent_) {
        t->watchedBelow_ += static_cast<uint32_t>(delta);
        t->movesWatchedBelow_ += static_cast<uint32_t>(movesDelta);
    }
}

// Scale, then rotation, then offset, then the parent's turn. With scale 2, rotation 90 and
// position (5, 0, 0), local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first. An axis scaled to nearly zero cannot
// be inverted and yields 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    Touch();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::up() const { return Rotate({0, 1, 0}, rotation()); }
Vector3 Transform::right() const { return Rotate({1, 0, 0}, rotation()); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Takes this subtree's watchers off the old ancestors while they can still be reached through
    // parent_.
    parent_->CountWatchers(-static_cast<int>(watchedBelow_), -static_cast<int>(movesWatchedBelow_));
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A loop in the tree would make the walks up the parent chain endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Errorf("Cannot make {} a child of its own descendant {}", name(), newParent->name());
        return;
    }
    // Read before detaching, since all three depend on the old chain.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->CountWatchers(static_cast<int>(watchedBelow_),
                                 static_cast<int>(movesWatchedBelow_));
        newParent->children_.push_back(this);
    }
    // Needed even when the local values stay as they are, because another parent changes the world
    // placement.
    TouchScale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        // Unlike the division in InverseTransformPoint, a parent axis near zero keeps the world
        // scale as the local one. Otherwise a world scale of 6 under a parent at 2 gives 3.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
    gameObject()->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Errorf("{} has no child at index {} (it has {})", name(), index, childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the highest slot is the end of the shortened list: with 4
    // children, index 9 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Matches the first name and recurses with the rest: "Rig/DeathLine" looks for "Rig", then for
// "DeathLine" below it. If the rest is missing there, the search goes on to the next child with
// the same first name.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace upshot
