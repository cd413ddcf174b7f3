/*
 * Change detection between a transform and its Box2D body works by comparing both with the values
 * stored by the last Remember. FollowMovedTransform carries outside moves to the body,
 * WriteTransform carries the step's result back, and Remember must follow the write-backs, or the
 * next step would take them for outside moves.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/base/Log.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace upshot {

PhysicsBody::PhysicsBody(PhysicsWorld& physics, b2World& world, Transform& transform,
                         const b2BodyDef& definition)
    : transform_(&transform) {
    b2BodyDef def = definition;
    def.position = ToB2(transform.position().xy());
    def.angle = transform.rotation() * kDegToRad;
    body_ = world.CreateBody(&def);
    Remember();
}

PhysicsBody::~PhysicsBody() { body_->GetWorld()->DestroyBody(body_); }

void PhysicsBody::FollowMovedTransform() {
    const Vector2 position = transform_->position().xy();
    const float rotation = transform_->rotation();
    // The stamp can change while the place stays the same; teleporting then would only wake the
    // body.
    if (position == seenPosition_ && rotation == seenRotation_) return;
    if (!FitsBox2D(position) || !FitsBox2D(rotation)) {
        const b2Vec2 stays = body_->GetPosition();
        Log::Errorf(
            "{}: refused the move to ({}, {}) turned {} degrees (physics takes finite numbers "
            "within ±1e9); "
            "it stays at ({}, {})",
            transform_->gameObject()->Path(), position.x, position.y, rotation, stays.x, stays.y);
        // The body still holds the last accepted place, so the transform returns there, keeping
        // its own z.
        transform_->SetPosition({stays.x, stays.y, transform_->position().z});
        transform_->SetRotation(body_->GetAngle() * kRadToDeg);
        Remember();
        return;
    }
    body_->SetTransform(ToB2(position), rotation * kDegToRad);
    body_->SetAwake(true);
    Remember();
}

void PhysicsBody::WriteTransform(bool rotation) {
    const b2Vec2 p = body_->GetPosition();
    // Compared with the body's remembered place, not the transform's, so a resting body leaves its
    // transform and change stamp untouched.
    if (p.x != bodyPosition_.x || p.y != bodyPosition_.y)
        transform_->SetPosition({p.x, p.y, transform_->position().z});
    if (rotation && body_->GetAngle() != bodyAngle_)
        transform_->SetRotation(body_->GetAngle() * kRadToDeg);
}

void PhysicsBody::Remember() {
    seenStamp_ = transform_->changeStamp();
    seenPosition_ = transform_->position().xy();
    seenRotation_ = transform_->rotation();
    bodyPosition_ = body_->GetPosition();
    bodyAngle_ = body_->GetAngle();
}

}  // namespace upshot
