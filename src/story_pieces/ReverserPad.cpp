/*
 * Flips the toucher's sideways velocity and points the vertical one up: (3, -4) becomes (-3, 4),
 * still at speed 5.
 */
#include "story_pieces/ReverserPad.h"

#include <cmath>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(ReverserPad) {}

void ReverserPad::Skill() {
    Rigidbody2D* body = TouchingBody();
    if (!body) return;
    const Vector2 v = body->velocity();
    body->SetVelocity({-v.x, std::abs(v.y)});
}

}  // namespace upshot
