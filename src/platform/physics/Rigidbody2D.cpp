/*
 * Settings live in plain public fields that game code may change at any time, and applied_ holds
 * what was last accepted or handed to Box2D; ApplySettings compares the two and passes changes on
 * before each step and before velocities and impulses. The body is made on first need by
 * EnsureBody, in the stepped world or, for a crowd member, in the idle one. Forces and move
 * targets wait until a step takes them: SyncBeforeStep puts them on the body, while TakeForce and
 * TakeMove hand them to a caller. After the step, SyncAfterStep writes the transform and Remember
 * must follow.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <vector>

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include "platform/base/Log.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerCrowd.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

// The velocities are properties with setters, so values set by name pass the same checks as those
// set in code; the plain fields are checked later, by RefuseUnacceptableFields.
UPSHOT_REFLECT(Rigidbody2D) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("drag", &Rigidbody2D::drag);
    t.Field("angularDrag", &Rigidbody2D::angularDrag);
    t.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    t.Field("constantForce", &Rigidbody2D::constantForce);
    t.Field("crowd", &Rigidbody2D::crowd);
    t.Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity);
    t.Property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity);
    t.Method("AddForce", &Rigidbody2D::AddForce);
    t.Method("MovePosition", &Rigidbody2D::MovePosition);
}

namespace {
constexpr float kMinMass = 1e-4f;  // kilograms; a massless dynamic body cannot be pushed

b2BodyType B2Type(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        // Dynamic shares its return with values outside the enum.
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

// ---------------------------------------------------------------- what Box2D may be given

bool Rigidbody2D::Accept(const char* what, float value) const {
    if (FitsBox2D(value)) return true;
    Log::Errorf(
        "{}: refused the {} {} (physics takes finite numbers within ±1e9); the body keeps what it "
        "had",
        gameObject()->Path(), what, value);
    return false;
}

bool Rigidbody2D::Accept(const char* what, Vector2 value) const {
    if (FitsBox2D(value)) return true;
    Log::Errorf(
        "{}: refused the {} ({}, {}) (physics takes finite numbers within ±1e9); the body keeps "
        "what it had",
        gameObject()->Path(), what, value.x, value.y);
    return false;
}

// Puts a refused field back to its last accepted value, so the error is logged once and not again
// at every step.
void Rigidbody2D::RefuseUnacceptableFields() {
    if (!Accept("gravity scale", gravityScale)) gravityScale = applied_.gravityScale;
    if (!Accept("mass", mass)) mass = applied_.mass;
    if (!Accept("drag", drag)) drag = applied_.drag;
    if (!Accept("angular drag", angularDrag)) angularDrag = applied_.angularDrag;
    if (!Accept("constant force", constantForce)) constantForce = applied_.constantForce;
    // Mass is left out of this record: ApplySettings still has to see that it differs from
    // applied_.mass, and SpreadMass stores it once it is spread.
    applied_.gravityScale = gravityScale;
    applied_.drag = drag;
    applied_.angularDrag = angularDrag;
    applied_.constantForce = constantForce;
}

// ---------------------------------------------------------------- motion

Vector2 Rigidbody2D::velocity() const {
    // Once a body exists Box2D holds the true velocity; velocity_ is the starting value EnsureBody
    // gives a new body.
    return body_ ? FromB2(body_->body().GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Accept("velocity", v)) return;
    velocity_ = v;
    if (!body_) return;
    // A pending type change has to go first: Box2D ignores velocities set on a static body and
    // zeroes them when a body turns static.
    ApplySettings();
    body_->body().SetLinearVelocity(ToB2(v));  // wakes the body when v is not zero
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->body().GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accept("angular velocity", degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (!body_) return;
    // Applied first because Box2D clears the angular velocity when fixed rotation changes, which
    // would wipe the value set below.
    ApplySettings();
    body_->body().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Accept(mode == ForceMode2D::Force ? "force" : "impulse", force)) return;
    if (mode == ForceMode2D::Force) {
        // The sum is checked as well: two forces of 6e8 each pass alone, but their 1.2e9 does not,
        // and then only the first stays pending.
        if (!Accept("force in all", pendingForce_ + force)) return;
        pendingForce_ += force;
        return;
    }
    if (bodyType != RigidbodyType2D::Dynamic) return;  // only dynamic bodies can be pushed
    if (!body_) {
        // Without a body the impulse goes into the starting velocity: (6, 0) on a mass of 2 adds
        // (3, 0).
        velocity_ += force / std::max(mass, kMinMass);
        return;
    }
    ApplySettings();
    body_->body().ApplyLinearImpulseToCenter(ToB2(force), true);
}

Vector2 Rigidbody2D::position() const {
    // A crowd member's Box2D body sits in a world that is never stepped, so its current place is
    // asked of the crowd.
    if (inCrowd()) return FromB2(physics_->crowd().PlaceOf(this).position);
    return body_ ? FromB2(body_->body().GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    if (inCrowd()) return physics_->crowd().PlaceOf(this).angle * kRadToDeg;
    return body_ ? body_->body().GetAngle() * kRadToDeg : transform()->rotation();
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
    // The last accepted target before a step wins; a refused one leaves an earlier target
    // standing.
    if (Accept("move target", worldPosition)) moveTarget_ = worldPosition;
}

// ---------------------------------------------------------------- lifecycle

void Rigidbody2D::OnEnable() {
    // Comes first because it sets physics_ and, for a new body, decides crowdBody_, which picks
    // the branch below.
    PhysicsBody& body = EnsureBody();
    if (crowdBody_) {
        physics_->crowd().Add(this, &body.body());
    } else {
        body.body().SetEnabled(true);
        physics_->AddRigidbody(this);
    }
    RehomeColliders();  // a body added to an object takes over the colliders below it at once
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    if (crowdBody_) {
        physics_->crowd().Remove(this);  // its touching pairs end, as Box2D's contacts would
        if (HasTrackedPairs()) physics_->triggers().DispatchLostPairs(body_->body());
        return;
    }
    physics_->RemoveRigidbody(this);
    // Must precede DispatchLostPairs: ending the contacts is what tells the tracker, as contact
    // listener, which pairs are over. The body itself is kept for the next OnEnable.
    body_->body().SetEnabled(false);  // Box2D ends the body's contacts
    if (HasTrackedPairs()) physics_->triggers().DispatchLostPairs(body_->body());
}

void Rigidbody2D::OnDestroy() {
    leaving_ = true;
    if (!body_) return;
    RehomeColliders();  // to the next rigid body up, or to bodies of their own
    // Reset after the rehoming, since destroying the body destroys any fixture still attached to
    // it.
    body_.reset();
}

bool Rigidbody2D::HasTrackedPairs() const {
    for (b2Fixture* f = body_->body().GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            c && c->trackedPairs() > 0)
            return true;
    return false;
}

void Rigidbody2D::RehomeColliders() { RehomeCollidersBelow(*transform()); }

// Walks the whole subtree and does not stop at a child with a rigid body of its own, so colliders
// under that one get a Rehome call too.
void Rigidbody2D::RehomeCollidersBelow(const Transform& top) {
    for (const auto& c : top.gameObject()->components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->Rehome();
    for (const Transform* child : top.children()) RehomeCollidersBelow(*child);
}

PhysicsBody& Rigidbody2D::EnsureBody() {
    if (body_) return *body_;
    physics_ = &gameObject()->world()->Service<PhysicsWorld>();
    // Runs before the definition is filled, so Box2D is never given a number outside its range.
    RefuseUnacceptableFields();
    b2BodyDef def;
    def.type = B2Type(bodyType);
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.gravityScale = gravityScale;
    def.linearDamping = std::max(drag, 0.0f);
    def.angularDamping = std::max(angularDrag, 0.0f);
    def.fixedRotation = freezeRotation;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Decided when the body is made, because a Box2D body cannot change worlds afterwards.
    // Kinematic and static bodies never join the crowd.
    crowdBody_ = crowd && bodyType == RigidbodyType2D::Dynamic;
    if (crowdBody_) def.enabled = false;  // never in the stepped world's broad phase
    body_ = std::make_unique<PhysicsBody>(
        *physics_, crowdBody_ ? physics_->idleWorld() : physics_->box2d(), *transform(), def);
    applied_ = {bodyType, freezeRotation, mass};
    // No fixture is attached yet, so a dynamic body starts as a point mass; OnFixturesChanged
    // spreads the mass again when shapes arrive.
    SpreadMass();
    return *body_;
}

// ---------------------------------------------------------------- the step

void Rigidbody2D::SyncBeforeStep(float dt) {
    ApplySettings();
    b2Body& b = body_->body();
    if (moveTarget_ && dt > 0) {
        velocityBeforeMove_ = FromB2(b.GetLinearVelocity());
        // The speed that covers the way in one step: from x = 1 to x = 2 with dt = 0.02 it is 50
        // units/s. Box2D thus sweeps the body there, and the old velocity is put back after the
        // step.
        b.SetLinearVelocity(ToB2((*moveTarget_ - FromB2(b.GetPosition())) / dt));
    }
    const Vector2 force = pendingForce_ + constantForce;
    // Pending force is spent in one step, while constantForce is added anew each time.
    pendingForce_ = {};
    if (force.x != 0 || force.y != 0) b.ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::SyncAfterStep() {
    b2Body& b = body_->body();
    const bool moved = moveTarget_.has_value();
    if (moved) {
        // Contacts, gravity or Box2D's speed limit can leave the body off the target, so it is
        // placed there.
        b.SetTransform(ToB2(*moveTarget_), b.GetAngle());  // land exactly on the target
        b.SetLinearVelocity(ToB2(velocityBeforeMove_));
        moveTarget_.reset();
    }
    // A step does not move a static body, so its transform is written only after a MovePosition.
    // With frozen rotation the transform keeps its own angle.
    if (moved || b.GetType() != b2_staticBody) body_->WriteTransform(!freezeRotation);
}

void Rigidbody2D::Remember() { body_->Remember(); }

// Empties the pending part, so a second call before new forces arrive returns constantForce alone.
// Box2D is not touched.
Vector2 Rigidbody2D::TakeForce() {
    const Vector2 force = pendingForce_ + constantForce;
    pendingForce_ = {};
    return force;
}

// Hands the target over and forgets it, so one MovePosition is carried out once.
std::optional<Vector2> Rigidbody2D::TakeMove() {
    std::optional<Vector2> target = moveTarget_;
    moveTarget_.reset();
    return target;
}

// Added or removed shapes change the total area, so the old density would no longer add up to the
// set mass.
void Rigidbody2D::OnFixturesChanged() {
    if (body_) SpreadMass();
    if (inCrowd()) physics_->crowd().Refresh(this);
}

void Rigidbody2D::ApplySettings() {
    RefuseUnacceptableFields();
    b2Body& b = body_->body();
    bool massChanged = mass != applied_.mass;
    if (bodyType != applied_.bodyType) {
        b.SetType(B2Type(bodyType));
        applied_.bodyType = bodyType;
        // Box2D recomputes mass from the densities on a type or rotation change, which loses the
        // point mass of a body without area, so SpreadMass has to run again.
        massChanged = true;
    }
    if (freezeRotation != applied_.freezeRotation) {
        b.SetFixedRotation(freezeRotation);
        applied_.freezeRotation = freezeRotation;
        massChanged = true;
    }
    if (massChanged) SpreadMass();
    b.SetGravityScale(gravityScale);
    // Negative drag counts as none; as damping it would speed the body up.
    b.SetLinearDamping(std::max(drag, 0.0f));
    b.SetAngularDamping(std::max(angularDrag, 0.0f));
}

void Rigidbody2D::SpreadMass() {
    b2Body& b = body_->body();
    // Stores the field as set, not the raised minimum; otherwise a mass of 0 would look changed at
    // every ApplySettings.
    applied_.mass = mass;
    const float m = std::max(mass, kMinMass);
    float area = 0;
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        b2MassData unit;
        // At density 1 the mass of a shape equals its area. Shapes without area, such as edges,
        // add 0.
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
    }
    // A density of mass / total area gives the body exactly `mass`, and Box2D keeps it through
    // its own recomputations (type changes, frozen rotation).
    const float density = area > 1e-9f ? m / area : 0.0f;
    // With areas 1 and 3 and a mass of 8 the density is 2, giving 2 + 6 = 8. SetDensity alone
    // leaves the body's mass as it was until ResetMassData.
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
    b.ResetMassData();
    if (density == 0 && b.GetType() == b2_dynamicBody) {
        b2MassData data;  // no area to spread over: a point mass that does not turn
        data.mass = m;
        data.center.SetZero();
        data.I = 0;
        b.SetMassData(&data);
    }
}

}  // namespace upshot
