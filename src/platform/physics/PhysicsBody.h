#pragma once
// PhysicsBody: one Box2D body and the transform it follows. Game code moves objects through their
// transforms; before each step a body whose transform was moved since physics last looked (a move
// of any ancestor counts) is teleported there, and after the step a moving body writes its new
// place back. Bodies belong to a Rigidbody2D, or to a collider that has none to belong to.
#include <box2d/b2_body.h>

#include "platform/base/Math.h"
#include "platform/scene/Transform.h"

namespace upshot {

class PhysicsWorld;
class Transform;

class PhysicsBody {
public:
    /// A body made from `definition` in `world` (the physics world's stepped one, or its idle
    /// one for a crowd), placed at the transform's world position and rotation.
    PhysicsBody(PhysicsWorld& physics, b2World& world, Transform& transform,
                const b2BodyDef& definition);
    ~PhysicsBody();  ///< destroys the body and its fixtures
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body& body() const { return *body_; }
    Transform& transform() const { return *transform_; }

    /// Teleports the body (and wakes it) if its transform was moved since physics last saw it.
    void FollowTransform() {
        if (transform_->changeStamp() != seenStamp_)
            FollowMovedTransform();  // checked every step: inline
    }
    /// Writes the body's position, and its rotation if `rotation`, to the transform, when the
    /// step moved it.
    void WriteTransform(bool rotation);
    /// Takes the transform and the body as they are now as "last seen" (after all write-backs).
    void Remember();

private:
    void FollowMovedTransform();

    b2Body* body_ = nullptr;
    Transform* transform_ = nullptr;
    uint64_t seenStamp_ = ~0ull;  ///< the transform's change stamp when last seen
    Vector2 seenPosition_{};      ///< the transform's world position, units
    float seenRotation_ = 0;      ///< the transform's world rotation, degrees
    b2Vec2 bodyPosition_{};       ///< the body's position when last seen
    float bodyAngle_ = 0;         ///< the body's angle when last seen, radians
};

}  // namespace upshot
