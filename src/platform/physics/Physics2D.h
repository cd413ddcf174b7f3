#pragma once
// Physics2D: what game code asks of the running world's physics (see PhysicsWorld.h).
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

class Collider2D;

class Physics2D {
public:
    static Vector2 gravity();  ///< units/s², (0, -9.81) unless set
    static void SetGravity(Vector2 unitsPerSecondSquared);
    /// The collider containing a world point (triggers included), the one with the lowest z
    /// (nearest the camera) when several do; nullptr when none does.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    /// Every collider containing a world point, the lowest z first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
};

}  // namespace upshot
