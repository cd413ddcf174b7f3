#pragma once
// Collider2D: the shape of an object for physics. It belongs to the Rigidbody2D on its object or
// on its nearest ancestor (so one body can carry the colliders of a whole subtree); with none it
// gets a static body of its own that follows its transform. A trigger collider does not push
// anything: it only reports overlaps (see TriggerTracker.h for when the calls come).
//
// The collider is in the simulation while its component is enabled and its object active. Its
// settings can be changed at any time through their setters: the shape is rebuilt before the
// next step when the offset, size, scale, trigger flag, layers or material changed, or when it
// moved on its body.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class b2Fixture;

namespace upshot {

class BodyFrame;
class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;

/// A collider's shape in the frame of its body: a circle or an oriented box.
struct ColliderShape {
    bool circle = true;
    Vector2 center{};    ///< units, body coordinates
    float radius = 0;    ///< units (circles)
    Vector2 halfSize{};  ///< units (boxes)
    float angle = 0;     ///< radians against the body's x axis (boxes)
    bool operator==(const ColliderShape&) const = default;
};

// While in the simulation, a collider watches its transform: a setter that changes something, or
// a move of its transform or of one above it that moves it on its body, puts it on the physics
// world's list of colliders to look at before the next step. The others are not looked at.
class Collider2D : public Component, private PlacementWatcher {
    UPSHOT_COMPONENT(Collider2D, Component)
public:
    Collider2D();
    ~Collider2D() override;

    // The settings go through setters, so that the physics hears of a change (a setter that
    // changes nothing leaves the build alone).
    bool isTrigger() const { return isTrigger_; }  ///< reports overlaps instead of colliding
    void SetTrigger(bool trigger);
    float friction() const {
        return friction_;
    }  ///< Coulomb friction, 0 = ice (pairs mix as √(a·b))
    void SetFriction(float friction);
    float bounciness() const {
        return bounciness_;
    }  ///< restitution, 1 = keeps its speed (pairs take the larger)
    void SetBounciness(float bounciness);
    Vector2 offset() const {
        return offset_;
    }  ///< centre of the shape in the object's local space, units
    void SetOffset(Vector2 offset);
    /// Collision layer, 0..15. Two colliders meet unless either ignores the other's layer.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Layers this collider passes through without contact (a crowd of falling props can
    /// ignore its own layer, so its members never pair up with each other).
    const std::vector<int>& ignoredLayers() const { return ignoredLayers_; }
    void SetIgnoredLayers(std::vector<int> layers);

    /// The rigid body the collider belongs to, or nullptr when it has a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    /// True when a world point (units) lies inside the collider as physics sees it now.
    bool OverlapPoint(Vector2 worldPoint) const;

    /// Has a fixture on an enabled body, with the component enabled and the object active.
    bool IsInSimulation() const;
    /// The Box2D fixture, or nullptr while the collider is out of the simulation.
    b2Fixture* fixture() const { return fixture_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The shape as it sits in `frame`, from the subclass's own size fields.
    virtual ColliderShape ShapeIn(const BodyFrame& frame) const = 0;
    /// The shape's own size fields (radius, size): a change means the fixture is rebuilt.
    virtual Vector2 ShapeKey() const = 0;
    /// A setting changed: the build is looked at again before the next step.
    void SettingChanged() { LookAgainBeforeStep(); }

private:
    // Engine plumbing: only the physics world, its trigger tracker and crowd and the rigid body
    // call these.
    friend class PhysicsWorld;
    friend class TriggerTracker;
    friend class TriggerCrowd;
    friend class Rigidbody2D;
    friend struct PhysicsPlumbing;
    /// Before a step, once it changed: follows its transform (own body) and rebuilds the shape
    /// if it changed.
    void SyncBeforeStep();
    /// Moves to the body it should belong to now, if that changed (a rigid body came or goes).
    void Rehome();
    /// Pairs the trigger tracker keeps with this collider in them (touching or told): with none,
    /// switching it off has no exits to give.
    int trackedPairs() const { return static_cast<int>(pairSlots_.size()); }
    std::vector<uint32_t>& pairSlots() { return pairSlots_; }  ///< the tracker's slots of them
    /// When it joined the simulation, by the physics world's count: changed colliders are
    /// looked at in that order.
    uint64_t& joinedAt() { return joinedAt_; }
    size_t& changedSlot() {
        return changedSlot_;
    }  ///< place in the physics world's list of changed ones
    /// On a crowd body: the colliders of the stepped world it touches now (TriggerCrowd.h).
    std::vector<Ref<Collider2D>>& crowdTouching() { return crowdTouching_; }

    /// What a fixture was built from; a difference means a rebuild.
    struct Build {
        ColliderShape shape;
        bool isTrigger = false;
        float friction = 0;
        float bounciness = 0;
        uint16_t category = 1;
        uint16_t mask = 0xFFFF;
        Rigidbody2D* owner = nullptr;
        bool operator==(const Build&) const = default;
    };

    void OnPlacementChanged(const Transform& moved, bool scaleOrParent) override;
    /// True when a move of `moved` (this transform or an ancestor) moves the shape on its body.
    bool MovesOnBody(const Transform& moved) const;
    void LookAgainBeforeStep();
    Rigidbody2D* FindOwner() const;
    Build Wanted(Rigidbody2D* owner) const;
    void CreateFixture(const Build& build);
    void ReserveRoomForPairs(bool crowdMember);
    void DestroyFixture();

    /// What the last build was made from; while these and the placement on the body are
    /// unchanged, the build is still right and is not worked out again.
    struct Inputs {
        uint64_t stamp = ~0ull;
        Vector2 shapeKey{};
        Vector2 offset{};
        bool isTrigger = false;
        float friction = 0;
        float bounciness = 0;
        int layer = 0;
        uint16_t mask = 0xFFFF;
    };
    Inputs CurrentInputs() const;
    bool BuildIsCurrent() const;
    uint64_t ShapeStampOn(const Transform& self) const;
    uint16_t CategoryBits() const;
    uint16_t MaskBits() const;

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Vector2 offset_{};
    int layer_ = 0;
    std::vector<int> ignoredLayers_;

    // What every step reads first, together: the check that nothing changed.
    b2Fixture* fixture_ = nullptr;
    Transform* self_ = nullptr;     ///< this object's transform
    Rigidbody2D* owner_ = nullptr;  ///< the body's rigid body, if any
    Inputs builtFrom_;
    bool parentMayHaveChanged_ = false;   ///< a new parent or scale since the last look
    std::optional<PhysicsBody> ownBody_;  ///< the static body of a collider without one

    PhysicsWorld* physics_ = nullptr;
    Build built_;
    std::vector<uint32_t> pairSlots_;
    std::vector<Ref<Collider2D>> crowdTouching_;
    uint64_t joinedAt_ = 0;
    size_t changedSlot_ = ~size_t{0};
};

}  // namespace upshot
