#include "platform/physics/TriggerCrowd.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_settings.h>
#include <box2d/b2_world.h>

#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/QuickOverlap.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/scene/Transform.h"

namespace upshot {
namespace {

constexpr size_t kNoSlot = ~size_t{0};

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

/// The shape's box at `xf`; a circle's (the usual member) without a call into Box2D.
b2AABB BoxOf(const b2Shape& shape, const b2Transform& xf) {
    b2AABB box;
    if (shape.GetType() != b2Shape::e_circle) {
        shape.ComputeAABB(&box, xf, 0);
        return box;
    }
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    const b2Vec2 centre = xf.p + b2Mul(xf.q, circle.m_p);
    box.lowerBound.Set(centre.x - circle.m_radius, centre.y - circle.m_radius);
    box.upperBound.Set(centre.x + circle.m_radius, centre.y + circle.m_radius);
    return box;
}

/// Whether a member's fixture at `xf` touches one of the stepped world that may pair with it
/// (SteppedWorldGrid::MayPair), as Box2D's sensor contacts would see it.
bool Touches(const b2Fixture& member, const b2Transform& xf, const b2Fixture& other) {
    const b2Transform& otherXf = other.GetBody()->GetTransform();
    for (int child = 0; child < other.GetShape()->GetChildCount(); ++child)
        if (QuickOverlap(*member.GetShape(), xf, *other.GetShape(), child, otherXf)) return true;
    return false;
}

/// Asks for the memory at `p` ahead of its use: a crowd's thousands of members each reach
/// their own transform, rigid body and Box2D body, scattered over the heap, and a walk through
/// them would otherwise wait on each in turn.
void Prefetch(const void* p) { __builtin_prefetch(p); }

}  // namespace

template <typename Visit>
void TriggerCrowd::Ahead(size_t i, Visit visit) const {
    constexpr size_t kAhead = 8;  // members: about as far as one member's work hides a fetch
    if (i + kAhead < members_.size()) visit(members_[i + kAhead]);
}

void TriggerCrowd::Add(Rigidbody2D* rigidbody, b2Body* body) {
    if (rigidbody->crowdSlot() != kNoSlot) return;
    rigidbody->crowdSlot() = members_.size();
    Member m;
    m.rigidbody = rigidbody;
    m.transform = rigidbody->transform();
    m.body = body;
    members_.push_back(m);
    Follow(members_.back());
    Refresh(rigidbody);
}

void TriggerCrowd::Refresh(Rigidbody2D* rigidbody) {
    const size_t slot = rigidbody->crowdSlot();
    if (slot == kNoSlot) return;
    Member& m = members_[slot];
    m.only = {};
    for (b2Fixture* each = m.body->GetFixtureList(); each; each = each->GetNext()) NoteAsker(*each);
    b2Fixture* f = m.body->GetFixtureList();
    if (!f || f->GetNext() || !ColliderOf(f)) return;  // none, or several: looked at one by one
    m.only.collider = ColliderOf(f);
    m.only.shape = f->GetShape();
    m.only.filter = f->GetFilterData();
    m.only.sensor = f->IsSensor();
    if (f->GetShape()->GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(*f->GetShape());
        m.only.circle = true;
        m.only.centre = circle.m_p;
        m.only.radius = circle.m_radius;
    }
    m.only.mayTouch = true;  // until it has looked
}

void TriggerCrowd::NoteAsker(const b2Fixture& fixture) {
    const b2Filter& filter = fixture.GetFilterData();
    if (askers_ == Askers::None) {
        asker_ = {filter, fixture.IsSensor()};
        askers_ = Askers::One;
        return;
    }
    const bool same =
        asker_.sensor == fixture.IsSensor() && asker_.filter.categoryBits == filter.categoryBits &&
        asker_.filter.maskBits == filter.maskBits && asker_.filter.groupIndex == filter.groupIndex;
    if (!same) askers_ = Askers::Several;
}

void TriggerCrowd::Remove(Rigidbody2D* rigidbody) {
    size_t& slot = rigidbody->crowdSlot();
    if (slot == kNoSlot) return;
    for (b2Fixture* f = members_[slot].body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f)) EndContactsOf(c);
    members_[slot].rigidbody = nullptr;
    slot = kNoSlot;
    gaps_ = true;
}

const TriggerCrowd::Place& TriggerCrowd::PlaceOf(const Rigidbody2D* rigidbody) const {
    return members_[const_cast<Rigidbody2D*>(rigidbody)->crowdSlot()].place;
}

void TriggerCrowd::CloseGaps() {
    if (!gaps_) return;
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [](const Member& m) { return !m.rigidbody; }),
                   members_.end());
    for (size_t i = 0; i < members_.size(); ++i) members_[i].rigidbody->crowdSlot() = i;
    gaps_ = false;
    if (members_.empty()) askers_ = Askers::None;  // the next crowd may be of another kind
}

// ---------------------------------------------------------------- before the step

void TriggerCrowd::FollowTransforms() {
    CloseGaps();
    for (size_t i = 0; i < members_.size(); ++i) {
        Ahead(i, [](const Member& m) { Prefetch(m.transform); });
        Follow(members_[i]);
    }
}

void TriggerCrowd::Sense() {
    if (members_.empty()) return;
    grid_.Gather(stepped_, askers_ == Askers::One ? &asker_ : nullptr);
    // Trigger calls come only after the step, so nobody joins or leaves meanwhile.
    for (Member& m : members_) {
        if (!m.rigidbody) continue;
        if (m.only.collider) {
            SenseOnly(m);
            continue;
        }
        const b2Transform xf(m.place.position, m.place.rotation);
        for (b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            if (!c || !c->isActiveAndEnabled()) continue;
            grid_.Near(BoxOf(*f->GetShape(), xf), f->GetFilterData(), f->IsSensor(), near_);
            SenseNear(m, c);
        }
    }
}

void TriggerCrowd::SenseOnly(Member& m) {
    // The usual member: one circle. Most of the time it is near nothing and touches nothing, and
    // then nothing of it is read but this record (its collider, body and shape lie elsewhere).
    Only& only = m.only;
    const b2Transform xf(m.place.position, m.place.rotation);
    b2AABB box;
    if (only.circle) {
        const b2Vec2 centre = xf.p + b2Mul(xf.q, only.centre);
        box.lowerBound.Set(centre.x - only.radius, centre.y - only.radius);
        box.upperBound.Set(centre.x + only.radius, centre.y + only.radius);
    } else {
        box = BoxOf(*only.shape, xf);
    }
    grid_.Near(box, only.filter, only.sensor, near_);
    if (near_.empty() && !only.mayTouch) return;  // nothing began or ended
    if (!only.collider->isActiveAndEnabled()) return;
    SenseNear(m, only.collider);
    only.mayTouch = !only.collider->crowdTouching().empty();
}

void TriggerCrowd::Follow(Member& m) {
    const uint64_t stamp = m.transform->changeStamp();
    if (stamp == m.seenStamp) return;
    const bool firstLook = m.seenStamp == ~0ull;
    const Vector2 position = m.seenPosition;
    const float rotation = m.seenRotation;
    See(m, stamp);
    if (!firstLook && m.seenPosition == position && m.seenRotation == rotation)
        return;  // touched, not moved
    m.place.position = ToB2(m.seenPosition);
    if (m.seenRotation * kDegToRad != m.place.angle) {
        m.place.angle = m.seenRotation * kDegToRad;
        m.place.rotation.Set(m.place.angle);
    }
}

void TriggerCrowd::SenseNear(const Member& m, Collider2D* collider) {
    const b2Fixture& fixture = *collider->fixture();
    const b2Transform xf(m.place.position, m.place.rotation);
    touchingNow_.clear();
    for (b2Fixture* other : near_) {
        Collider2D* c = ColliderOf(other);
        if (!c || !Touches(fixture, xf, *other)) continue;
        if (std::find(touchingNow_.begin(), touchingNow_.end(), c) == touchingNow_.end())
            touchingNow_.push_back(c);
    }

    // Pairs that ended (or whose other collider is gone), then pairs that began.
    auto& touching = collider->crowdTouching();
    for (size_t i = 0; i < touching.size();) {
        Collider2D* other = touching[i].get();
        if (other &&
            std::find(touchingNow_.begin(), touchingNow_.end(), other) != touchingNow_.end()) {
            ++i;
            continue;
        }
        triggers_.Count(collider, touching[i].raw(), -1);
        touching.erase(touching.begin() + static_cast<long>(i));
    }
    for (Collider2D* other : touchingNow_) {
        if (std::any_of(touching.begin(), touching.end(),
                        [&](const Ref<Collider2D>& r) { return r.get() == other; }))
            continue;
        touching.emplace_back(other);
        triggers_.Count(collider, other, +1);
    }
}

void TriggerCrowd::EndContactsOf(Collider2D* collider) {
    auto& touching = collider->crowdTouching();
    for (const Ref<Collider2D>& other : touching) triggers_.Count(collider, other.raw(), -1);
    touching.clear();
}

// ---------------------------------------------------------------- the step itself

void TriggerCrowd::Move(float dt, Vector2 gravity) {
    for (size_t i = 0; i < members_.size(); ++i) {
        Ahead(i, [](const Member& m) {
            Prefetch(m.rigidbody);
            Prefetch(m.body);
            Prefetch(m.transform);
        });
        Member& m = members_[i];
        if (!m.rigidbody) continue;
        Integrate(m, dt, gravity);
        Write(m);
    }
}

void TriggerCrowd::Integrate(Member& m, float h, Vector2 g) {
    // Box2D's island step for a body without contacts, in its own order of float operations,
    // so a member falls exactly as it would have in the stepped world.
    Rigidbody2D& rb = *m.rigidbody;
    b2Body& b = *m.body;
    rb.ApplySettings();
    const Vector2 force = rb.TakeForce();
    const std::optional<Vector2> target = rb.TakeMove();
    b2Vec2 v = b.GetLinearVelocity();
    float w = b.GetAngularVelocity();
    const b2Vec2 velocityBeforeMove = v;
    const float mass = b.GetMass();
    const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    v += h * invMass * (b.GetGravityScale() * mass * ToB2(g) + ToB2(force));
    v *= 1.0f / (1.0f + h * b.GetLinearDamping());
    w *= 1.0f / (1.0f + h * b.GetAngularDamping());
    if (b.IsFixedRotation()) w = 0;
    if (target && h > 0) v = (1.0f / h) * (ToB2(*target) - m.place.position);
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared)
        v *= b2_maxTranslation / translation.Length();
    const float turn = h * w;
    if (turn * turn > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(turn);
    m.place.position += h * v;
    if (w != 0) {
        m.place.angle += h * w;
        m.place.rotation.Set(m.place.angle);
    }
    if (target) {
        m.place.position = ToB2(*target);  // land exactly on the target
        v = velocityBeforeMove;
    }
    b.SetLinearVelocity(v);
    b.SetAngularVelocity(w);
}

void TriggerCrowd::Write(Member& m) {
    Transform& t = *m.transform;
    const Vector2 position = FromB2(m.place.position);
    // Its depth is as last seen: nothing moves a transform between that and this.
    if (position != m.seenPosition) t.SetPosition({position.x, position.y, m.seenDepth});
    const float degrees = m.place.angle * kRadToDeg;
    if (!m.body->IsFixedRotation() && degrees != m.seenRotation) t.SetRotation(degrees);
}

void TriggerCrowd::Remember() {
    for (size_t i = 0; i < members_.size(); ++i) {
        Ahead(i, [](const Member& m) { Prefetch(m.transform); });
        if (Member& m = members_[i]; m.rigidbody) See(m, m.transform->changeStamp());
    }
}

void TriggerCrowd::See(Member& m, uint64_t stamp) {
    const Transform& t = *m.transform;
    m.seenStamp = stamp;
    const Vector3 position = t.position();
    m.seenPosition = position.xy();
    m.seenDepth = position.z;
    m.seenRotation = t.rotation();
}

// ---------------------------------------------------------------- queries

void TriggerCrowd::CollectAt(b2Vec2 point, std::vector<Collider2D*>& found) const {
    for (const Member& m : members_) {
        if (!m.rigidbody) continue;
        const b2Transform xf(m.place.position, m.place.rotation);
        for (b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f);
                c && c->IsInSimulation() && f->GetShape()->TestPoint(xf, point))
                found.push_back(c);
    }
}

}  // namespace upshot
