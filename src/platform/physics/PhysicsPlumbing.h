#pragma once
// Engine only: the bookkeeping slots the physics world and its trigger tracker keep on the rigid
// bodies and colliders, for the helper functions of their own files. Game code never includes
// this; the rest of the plumbing is private to the classes, whose engine peers are friends.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace upshot {

struct PhysicsPlumbing {
    /// The body's place in the physics world's list of simulated bodies.
    static size_t& SimulationSlot(Rigidbody2D& body) { return body.simulationSlot(); }
    /// The trigger tracker's slots of the pairs this collider is in.
    static std::vector<uint32_t>& PairSlots(Collider2D& collider) { return collider.pairSlots(); }
};

}  // namespace upshot
