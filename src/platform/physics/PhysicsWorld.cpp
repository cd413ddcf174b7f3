/*
 * One fixed step runs as a chain: moved transforms and changed colliders are brought into Box2D,
 * the rigid bodies and the crowd are advanced, places are written back and remembered, and trigger
 * calls go out last. Point queries share the first part of that chain, so they see moves made
 * since the last step. Components keep their own index into the lists here, with kNoSlot meaning
 * absent; leaving a list nulls the entry, so the loops have to allow for nullptr.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/b2_fixture.h>

#include "platform/physics/Box2DMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsPlumbing.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

/// Collects the colliders whose fixtures contain a point.
class PointQuery : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        // Box2D reports fixtures whose bounding boxes, kept slightly enlarged, meet the query box,
        // so the exact TestPoint is still needed.
        if (c && c->IsInSimulation() && fixture->TestPoint(point_)) found.push_back(c);
        return true;  // keep looking
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 point_;
};

constexpr size_t kNoSlot = ~size_t{0};

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (PhysicsPlumbing::SimulationSlot(*item) != kNoSlot) return;
    PhysicsPlumbing::SimulationSlot(*item) = list.size();
    list.push_back(item);
}

template <typename T>
bool Remove(std::vector<T*>& list, T* item) {
    size_t& slot = PhysicsPlumbing::SimulationSlot(*item);
    if (slot == kNoSlot) return false;
    // Nulling keeps the other slots valid: removing B from [A, B, C] leaves C at 2, and
    // CloseGapsIn later makes it [A, C] with C at 1.
    list[slot] = nullptr;
    slot = kNoSlot;
    return true;
}

template <typename T>
void CloseGapsIn(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) PhysicsPlumbing::SimulationSlot(*list[i]) = i;
}

}  // namespace

// The crowd takes references to the stepped world and the tracker, so both must stay declared
// before crowd_ in the class.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      box2d_(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      idle_(std::make_unique<b2World>(b2Vec2(0, 0))),
      crowd_(*box2d_, triggers_) {
    box2d_->SetContactListener(&triggers_);
    box2d_->SetAllowSleeping(false);
    world.AddSystem(FrameStage::PhysicsStep, this);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(this);
    box2d_->SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(Vector2 g) {
    gravity_ = g;
    box2d_->SetGravity(ToB2(g));
}

void PhysicsWorld::RunStage(FrameStage stage) {
    if (stage != FrameStage::PhysicsStep) return;
    // Ends the silence begun by OnSceneUnloading, even when dt is 0 and no step follows.
    triggers_.SetSilent(false);
    const float dt = Time::fixedDeltaTime();
    if (dt > 0) Step(dt);
}

void PhysicsWorld::OnSceneUnloading() { triggers_.SetSilent(true); }

void PhysicsWorld::Step(float dt) {
    FollowTransforms();
    for (Rigidbody2D* body : rigidbodies_)
        if (body) body->SyncBeforeStep(dt);
    crowd_.Sense();  // from the places the step starts with, as Box2D's contacts are updated
    box2d_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : rigidbodies_)
        if (body) body->SyncAfterStep();
    crowd_.Move(dt, gravity_);
    // Only once every body has written: a parent's write moves its children's transforms.
    for (Rigidbody2D* body : rigidbodies_)
        if (body) body->Remember();
    crowd_.Remember();
    // Trigger calls come after Remember, so a transform moved by a handler has a newer stamp and
    // the next step teleports its body.
    triggers_.DispatchChanges();
}

void PhysicsWorld::CloseGaps() {
    if (!gaps_) return;
    CloseGapsIn(rigidbodies_);
    gaps_ = false;
}

void PhysicsWorld::FollowTransforms() {
    CloseGaps();
    // Indexing, with the size read again each round, stays valid if the list grows during the
    // loop.
    for (size_t i = 0; i < rigidbodies_.size(); ++i)
        if (rigidbodies_[i]) rigidbodies_[i]->EnsureBody().FollowTransform();
    SyncChangedColliders();
    crowd_.FollowTransforms();
}

void PhysicsWorld::SyncChangedColliders() {
    if (changed_.empty()) return;
    // In the order they joined, as a walk over every collider would meet them: bodies and
    // fixtures reach Box2D in the same order, so the simulation does not depend on which
    // collider happened to change first.
    changed_.erase(std::remove(changed_.begin(), changed_.end(), nullptr), changed_.end());
    std::sort(changed_.begin(), changed_.end(),
              [](Collider2D* a, Collider2D* b) { return a->joinedAt() < b->joinedAt(); });
    // Erasing and sorting moved the entries, so the slots are renumbered; RemoveCollider needs
    // them to null the right one during the loop below.
    for (size_t i = 0; i < changed_.size(); ++i) changed_[i]->changedSlot() = i;
    for (size_t i = 0; i < changed_.size(); ++i) {
        Collider2D* collider = changed_[i];
        if (!collider) continue;  // left the simulation meanwhile
        // Cleared before the sync, so a change reported during it appends the collider again and
        // this same loop reaches it.
        collider->changedSlot() = kNoSlot;
        collider->SyncBeforeStep();
    }
    changed_.clear();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 worldPoint) {
    // Moves bodies and rebuilds changed colliders at once, without waiting for a step.
    FollowTransforms();
    PointQuery query(ToB2(worldPoint));
    b2AABB box;
    // The tiny box only gathers candidates; TestPoint decides with the point itself.
    box.lowerBound = ToB2(worldPoint - Vector2{1e-4f, 1e-4f});
    box.upperBound = ToB2(worldPoint + Vector2{1e-4f, 1e-4f});
    box2d_->QueryAABB(&query, box);
    std::vector<Collider2D*>& found = query.found;
    crowd_.CollectAt(ToB2(worldPoint), found);
    std::stable_sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        // Equal z falls back to the instance ID: IDs 7, 9 and 3 at z 0, -1 and 0 come out as 9, 3,
        // 7.
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za < zb;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 worldPoint) {
    const std::vector<Collider2D*> all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* body) { AddOnce(rigidbodies_, body); }
void PhysicsWorld::RemoveRigidbody(Rigidbody2D* body) { gaps_ |= Remove(rigidbodies_, body); }
// Joining again gives a new, later number, and so a later place in the sync order. Joining alone
// does not queue the collider; ColliderChanged does.
void PhysicsWorld::AddCollider(Collider2D* collider) { collider->joinedAt() = ++joins_; }

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    size_t& slot = collider->changedSlot();
    if (slot == kNoSlot) return;
    changed_[slot] = nullptr;
    slot = kNoSlot;
}

void PhysicsWorld::ColliderChanged(Collider2D* collider) {
    size_t& slot = collider->changedSlot();
    if (slot != kNoSlot) return;
    slot = changed_.size();
    changed_.push_back(collider);
}

}  // namespace upshot
