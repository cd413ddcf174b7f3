#pragma once
// PhysicsWorld: the world's 2D physics, one Box2D world stepped once per fixed step by
// Time::fixedDeltaTime() (the game switches between 0.005 and 0.02 s while it runs).
//
// Each step: bodies whose transforms game code moved are teleported there and changed colliders
// rebuilt (the colliders that changed say so: the others are not looked at); rigid bodies take
// their settings, forces and moves; Box2D steps (8 velocity and 3 position iterations); moving
// bodies write their places back to their transforms; then the trigger calls of the step go out
// (TriggerTracker.h). Sleeping is off, so a trigger moved onto a resting body still notices it.
// Game code reaches this through Physics2D and the components.
#include <memory>
#include <vector>

#include <box2d/b2_world.h>

#include "platform/base/Math.h"
#include "platform/physics/TriggerCrowd.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/scene/EngineSystem.h"

namespace upshot {

class Collider2D;
class Rigidbody2D;
class World;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};  ///< units/s²
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vector2 gravity() const { return gravity_; }  ///< units/s²
    void SetGravity(Vector2 unitsPerSecondSquared);

    /// Every collider in the simulation containing a world point (triggers too), the lowest z
    /// (nearest the camera) first; transforms moved since the last step count.
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    /// The first of those, or nullptr.
    Collider2D* OverlapPoint(Vector2 worldPoint);

    void RunStage(FrameStage stage) override;
    void OnSceneUnloading() override;

    // Engine plumbing, for the components.
    b2World& box2d() { return *box2d_; }
    /// The world that is never stepped: it keeps the bodies of crowd members (TriggerCrowd.h).
    b2World& idleWorld() { return *idle_; }
    TriggerCrowd& crowd() { return crowd_; }
    TriggerTracker& triggers() { return triggers_; }
    void AddRigidbody(Rigidbody2D* body);
    void RemoveRigidbody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    /// A collider's settings or placement changed: it is looked at before the next step.
    void ColliderChanged(Collider2D* collider);

private:
    void FollowTransforms();
    void SyncChangedColliders();
    void Step(float seconds);
    void CloseGaps();

    World& world_;
    Vector2 gravity_ = kDefaultGravity;
    TriggerTracker triggers_;
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<b2World> idle_;
    TriggerCrowd crowd_;
    // Each component knows its place in its list, so leaving is one store; the gap (nullptr)
    // closes before the next step, keeping the order.
    std::vector<Rigidbody2D*> rigidbodies_;  ///< enabled ones, in the order they were enabled
    bool gaps_ = false;
    /// Colliders in the simulation that changed since the last step; most never do, and only
    /// these are looked at before a step.
    std::vector<Collider2D*> changed_;
    uint64_t joins_ = 0;  ///< colliders that joined the simulation so far
};

}  // namespace upshot
