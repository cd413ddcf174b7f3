#pragma once
// Transform: where an object is. Local position, rotation (degrees about z, counter-clockwise) and
// scale relative to the parent; world values are derived through the parent chain.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace upshot {

class Transform;

/// Hears when a watched transform's place in the world changes, so that it can look again at
/// only what moved (physics does, for its colliders).
class PlacementWatcher {
public:
    /// `moved` (the watched transform or one of its ancestors) moved or turned; with
    /// `scaleOrParent`, it was scaled or given another parent.
    virtual void OnPlacementChanged(const Transform& moved, bool scaleOrParent) = 0;

protected:
    ~PlacementWatcher() = default;
};

class Transform : public Component {
    UPSHOT_COMPONENT(Transform, Component)
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    float localRotation() const { return localRotation_; }  ///< degrees about z
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        TouchScale();
    }

    Vector3 position() const;  ///< world position
    void SetPosition(Vector3 worldPosition);
    float rotation() const;  ///< world rotation, degrees about z
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;  ///< world scale (product of the chain)
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    Vector3 TransformPoint(Vector3 local) const;         ///< local point → world
    Vector3 InverseTransformPoint(Vector3 world) const;  ///< world point → local
    Vector3 up() const;     ///< the object's local +y in world space (unit length)
    Vector3 right() const;  ///< the object's local +x in world space (unit length)

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the object keeps its world placement.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  ///< nullptr (and an error line) when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Child by name, or by a path of names ("Rig/DeathLine"); nullptr when missing.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    /// A number that grows whenever this transform or one of its ancestors changes placement or
    /// parent: equal stamps mean the world placement is unchanged (cheaper than comparing it).
    uint64_t changeStamp() const {
        uint64_t newest = stamp_;
        for (const Transform* t = parent_; t; t = t->parent_)
            newest = newest > t->stamp_ ? newest : t->stamp_;
        return newest;
    }
    /// Like changeStamp, but for a shape carried by `owner` (this transform or an ancestor): it
    /// grows when a placement between here and the owner changes, or a scale or parent anywhere
    /// up the chain; the owner moving or turning as a whole leaves it alone.
    uint64_t ShapeStamp(const Transform* owner) const {
        uint64_t newest = 0;
        const Transform* t = this;
        for (; t && t != owner; t = t->parent_) newest = newest > t->stamp_ ? newest : t->stamp_;
        for (; t; t = t->parent_) newest = newest > t->scaleStamp_ ? newest : t->scaleStamp_;
        return newest;
    }

    /// Engine plumbing: leaves the parent without any hook (destruction).
    void DetachFromParent();
    /// Engine plumbing: `watcher` hears of every change of this transform's placement, or of an
    /// ancestor's, until it is removed (it must be before either goes).
    void AddWatcher(PlacementWatcher* watcher);
    void RemoveWatcher(PlacementWatcher* watcher);
    /// Engine plumbing: whether `watcher` (one of this transform's) hears of plain moves and
    /// turns too, or only of scales and new parents (a shape that moves only with its body).
    void WatchMoves(PlacementWatcher* watcher, bool moves);

private:
    void Touch();       ///< marks a change of placement
    void TouchScale();  ///< marks a change of scale or parent (a placement change too)
    void TellWatchersBelow(const Transform& moved, bool scaleOrParent) const;
    /// Adds to the counts of watchers below (all, and those of moves), here and up the chain.
    void CountWatchers(int delta, int movesDelta);

    struct Watcher {
        PlacementWatcher* watcher = nullptr;
        bool moves = true;  ///< hears of plain moves and turns too
    };

    // Physics reads the stamps up the parent chain before every step: they sit together.
    Transform* parent_ = nullptr;
    uint64_t stamp_ = 0;       ///< last change of any kind
    uint64_t scaleStamp_ = 0;  ///< last change of scale or parent
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
    std::vector<Watcher> watchers_;
    /// Watchers of this transform and of all its descendants: a change tells only the subtrees
    /// that have any, and most transforms have none.
    uint32_t watchedBelow_ = 0;
    /// Of those, the ones that hear of plain moves: a falling crowd member's own collider does
    /// not, so its write-back after each step tells nobody.
    uint32_t movesWatchedBelow_ = 0;
};

}  // namespace upshot
