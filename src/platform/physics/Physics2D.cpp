/*
 * Each call looks up the PhysicsWorld service of the current world and forwards to it, so nothing
 * is cached here and a change of world needs no notice. With no world running, gravity answers the
 * default, the point queries find nothing, and SetGravity logs an error and drops the value.
 */
#include "platform/physics/Physics2D.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {
PhysicsWorld* Current() {
    World* world = World::Current();
    return world ? &world->Service<PhysicsWorld>() : nullptr;
}
}  // namespace

Vector2 Physics2D::gravity() {
    PhysicsWorld* physics = Current();
    return physics ? physics->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsWorld* physics = Current())
        physics->SetGravity(g);
    else
        Log::Error("Physics2D::SetGravity: no world is running");
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    PhysicsWorld* physics = Current();
    return physics ? physics->OverlapPoint(worldPoint) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    PhysicsWorld* physics = Current();
    return physics ? physics->OverlapPointAll(worldPoint) : std::vector<Collider2D*>{};
}

}  // namespace upshot
