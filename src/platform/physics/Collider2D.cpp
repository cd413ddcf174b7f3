#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/BodyFrame.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerCrowd.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(Collider2D) {
    t.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetTrigger);
    t.Property("friction", &Collider2D::friction, &Collider2D::SetFriction);
    t.Property("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
    t.Property("offset", &Collider2D::offset, &Collider2D::SetOffset);
    t.Property("layer", &Collider2D::layer, &Collider2D::SetLayer);
    t.Property("ignoredLayers", &Collider2D::ignoredLayers, &Collider2D::SetIgnoredLayers);
}

namespace {
// Box2D welds polygon corners closer than half its slop (0.005 units); a box scaled down to
// nothing (a spawn animation starting at scale 0) keeps this half extent instead.
constexpr float kMinHalfExtent = 0.005f;
constexpr int kLayerCount = 16;  // Box2D's filter has 16 category bits

uint16_t LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<uint16_t>(1u << layer) : 0;
}
}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() { DestroyFixture(); }

// ---------------------------------------------------------------- settings

namespace {
/// Stores `value` in `field`; true when that changed it.
template <typename T>
bool Store(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}
}  // namespace

void Collider2D::SetTrigger(bool trigger) {
    if (Store(isTrigger_, trigger)) SettingChanged();
}
void Collider2D::SetFriction(float friction) {
    if (Store(friction_, friction)) SettingChanged();
}
void Collider2D::SetBounciness(float bounciness) {
    if (Store(bounciness_, bounciness)) SettingChanged();
}
void Collider2D::SetOffset(Vector2 offset) {
    if (Store(offset_, offset)) SettingChanged();
}
void Collider2D::SetLayer(int layer) {
    if (Store(layer_, layer)) SettingChanged();
}
void Collider2D::SetIgnoredLayers(std::vector<int> layers) {
    if (Store(ignoredLayers_, std::move(layers))) SettingChanged();
}

// ---------------------------------------------------------------- physics

Rigidbody2D* Collider2D::attachedRigidbody() const { return fixture_ ? owner_ : FindOwner(); }

bool Collider2D::IsInSimulation() const {
    return fixture_ && isActiveAndEnabled() &&
           (fixture_->GetBody()->IsEnabled() || (owner_ && owner_->inCrowd()));
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsInSimulation()) return false;
    if (!owner_ || !owner_->inCrowd()) return fixture_->TestPoint(ToB2(worldPoint));
    const TriggerCrowd::Place& place = physics_->crowd().PlaceOf(owner_);
    return fixture_->GetShape()->TestPoint(b2Transform(place.position, place.rotation),
                                           ToB2(worldPoint));
}

void Collider2D::OnEnable() {
    physics_ = &gameObject()->world()->Service<PhysicsWorld>();
    self_ = transform();
    physics_->AddCollider(this);
    self_->AddWatcher(this);
    CreateFixture(Wanted(FindOwner()));
}

void Collider2D::OnDisable() {
    if (!physics_) return;
    self_->RemoveWatcher(this);
    DestroyFixture();
    physics_->RemoveCollider(this);
    if (!pairSlots_.empty()) physics_->triggers().DispatchLostPairs(*this);
}

void Collider2D::OnPlacementChanged(const Transform& moved, bool scaleOrParent) {
    // A body of its own follows every move; a shape on a rigid body is rebuilt only when it moved
    // on that body, not when the body carries it along (its own write-back after each step, or
    // game code moving it), and a scale or a new parent anywhere may change its size or owner.
    parentMayHaveChanged_ = parentMayHaveChanged_ || scaleOrParent;
    if (scaleOrParent || !owner_ || MovesOnBody(moved)) LookAgainBeforeStep();
}

bool Collider2D::MovesOnBody(const Transform& moved) const {
    const Transform* body = owner_->transform();
    for (const Transform* t = self_; t && t != body; t = t->parent())
        if (t == &moved) return true;
    return false;
}

void Collider2D::LookAgainBeforeStep() {
    if (fixture_) physics_->ColliderChanged(this);  // one without a fixture is built when enabled
}

Collider2D::Inputs Collider2D::CurrentInputs() const {
    const Transform* self = transform();
    return {ShapeStampOn(*self), ShapeKey(),  offset_, isTrigger_,
            friction_,           bounciness_, layer_,  MaskBits()};
}

inline uint64_t Collider2D::ShapeStampOn(const Transform& self) const {
    // Only what moves the shape on its body counts: a body carrying the collider along (its own
    // write-back after each step, or game code moving it) leaves the build as it is.
    return self.ShapeStamp(owner_ ? owner_->transform() : &self);
}

bool Collider2D::BuildIsCurrent() const {
    // Runs for every collider before every step: plain comparisons, cheapest first.
    const Inputs& b = builtFrom_;
    return offset_ == b.offset && isTrigger_ == b.isTrigger && friction_ == b.friction &&
           bounciness_ == b.bounciness && layer_ == b.layer && ShapeKey() == b.shapeKey &&
           MaskBits() == b.mask && ShapeStampOn(*self_) == b.stamp;
}

uint16_t Collider2D::CategoryBits() const {
    const uint16_t bit = LayerBit(layer_);
    return bit ? bit : LayerBit(0);  // an out-of-range layer counts as the default one
}

uint16_t Collider2D::MaskBits() const {
    uint16_t mask = 0xFFFF;
    for (int ignored : ignoredLayers_) mask = static_cast<uint16_t>(mask & ~LayerBit(ignored));
    return mask;
}

void Collider2D::SyncBeforeStep() {
    if (!fixture_) return;
    if (ownBody_) ownBody_->FollowTransform();
    if (BuildIsCurrent()) return;
    // The rigid body it belongs to changes with a new parent (a body coming or going above
    // rehomes its colliders at once): only then is it looked for up the chain again.
    Rigidbody2D* owner = parentMayHaveChanged_ ? FindOwner() : owner_;
    parentMayHaveChanged_ = false;
    const Build wanted = Wanted(owner);
    builtFrom_ = CurrentInputs();
    if (wanted == built_) return;
    DestroyFixture();
    CreateFixture(wanted);
    builtFrom_ = CurrentInputs();
}

void Collider2D::Rehome() {
    if (!fixture_) return;
    Rigidbody2D* owner = FindOwner();
    if (owner == owner_) return;
    DestroyFixture();
    CreateFixture(Wanted(owner));
}

Rigidbody2D* Collider2D::FindOwner() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->isLeaving()) return rb;
    return nullptr;
}

Collider2D::Build Collider2D::Wanted(Rigidbody2D* owner) const {
    const Transform& frameOwner = owner ? *owner->transform() : *transform();
    Build b;
    b.shape = ShapeIn(BodyFrame::Of(*transform(), frameOwner));
    b.isTrigger = isTrigger_;
    b.friction = friction_;
    b.bounciness = bounciness_;
    b.category = CategoryBits();
    b.mask = MaskBits();
    b.owner = owner;
    return b;
}

void Collider2D::CreateFixture(const Build& build) {
    b2Body* body = nullptr;
    if (build.owner) {
        body = &build.owner->EnsureBody().body();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownBody_.emplace(*physics_, physics_->box2d(), *transform(), def);
        body = &ownBody_->body();
    }
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    const ColliderShape& s = build.shape;
    if (s.circle) {
        circle.m_p = ToB2(s.center);
        circle.m_radius = std::fabs(s.radius);
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(std::fabs(s.halfSize.x), kMinHalfExtent),
                     std::max(std::fabs(s.halfSize.y), kMinHalfExtent), ToB2(s.center), s.angle);
        def.shape = &box;
    }
    def.isSensor = build.isTrigger;
    def.friction = std::max(build.friction, 0.0f);
    def.restitution = std::max(build.bounciness, 0.0f);
    def.filter.categoryBits = build.category;
    def.filter.maskBits = build.mask;
    // Box2D's restitution threshold stays at its 1 unit/s: slower impacts do not bounce.
    def.density = 0;  // the rigid body spreads its mass over its fixtures
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    ReserveRoomForPairs(build.owner && build.owner->crowd);
    owner_ = build.owner;
    built_ = build;
    // A shape on its own rigid body's transform moves only with the body: no plain move of it
    // or an ancestor changes it (OnPlacementChanged), so it need not hear of them.
    self_->WatchMoves(this, !owner_ || owner_->transform() != self_);
    if (owner_) owner_->OnFixturesChanged();
}

void Collider2D::ReserveRoomForPairs(bool crowdMember) {
    // Once, so that touching allocates nothing: a member of a crowd touches a few things at a
    // time, anything else may be touched by a good part of the crowd at once.
    const size_t room = crowdMember ? 8 : 64;
    if (pairSlots_.capacity() < room) pairSlots_.reserve(room);
    if (crowdMember && crowdTouching_.capacity() < room) crowdTouching_.reserve(room);
}

void Collider2D::DestroyFixture() {
    if (!fixture_) return;
    if (!crowdTouching_.empty()) physics_->crowd().EndContactsOf(this);  // as Box2D ends contacts
    fixture_->GetBody()->DestroyFixture(fixture_);  // Box2D ends its contacts (counted, not called)
    fixture_ = nullptr;
    builtFrom_ = {};
    ownBody_.reset();
    Rigidbody2D* previous = owner_;
    owner_ = nullptr;
    self_->WatchMoves(this, true);
    if (previous) previous->OnFixturesChanged();
}

}  // namespace upshot
