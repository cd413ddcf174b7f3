// Any bytes as a series of changes to a few bodies (velocities, forces, impulses, moves, gravity
// scales, masses, drags, teleports of their transforms, each with any float, NaN and infinities
// among them) with physics steps between: Box2D's assertions never fire, and every body's
// position and velocity stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

constexpr std::size_t kBodies = 3;
constexpr std::size_t kOperationBytes = 6;  // the body and change, a float, and whether to step
constexpr std::size_t kMostOperations = 64;

void Change(Rigidbody2D& rb, std::uint8_t what, float v) {
    switch (what % 13) {
        case 0: rb.SetVelocity({v, -v}); break;
        case 1: rb.SetAngularVelocity(v); break;
        case 2: rb.AddForce({v, v}); break;
        case 3: rb.AddForce({-v, v}, ForceMode2D::Impulse); break;
        case 4: rb.MovePosition({v, 0}); break;
        case 5: rb.gravityScale = v; break;
        case 6: rb.mass = v; break;
        case 7: rb.drag = v; break;
        case 8: rb.angularDrag = v; break;
        case 9: rb.constantForce = {0, v}; break;
        case 10: rb.transform()->SetPosition({v, v, 0}); break;
        case 11: rb.transform()->SetRotation(v); break;
        // The kind comes from the operation's byte: the value may be anything, NaN included.
        default: rb.bodyType = static_cast<RigidbodyType2D>((what / 13) % 3); break;
    }
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace
}  // namespace upshot

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace upshot;
    Log::SetEcho(false);
    World world;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -5, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    std::vector<Rigidbody2D*> bodies;
    for (std::size_t i = 0; i < kBodies; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({static_cast<float>(i) * 1.5f, 0, 0});
        bodies.push_back(ball->AddComponent<Rigidbody2D>());
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    }
    world.Frame(Time::fixedDeltaTime());
    for (std::size_t at = 0, n = 0; at + kOperationBytes <= size && n < kMostOperations;
         at += kOperationBytes, ++n) {
        float value = 0;
        std::memcpy(&value, data + at + 2, sizeof value);
        Change(*bodies[data[at] % kBodies], data[at + 1], value);
        if (data[at] & 0x80) world.Frame(Time::fixedDeltaTime());
    }
    world.Frame(Time::fixedDeltaTime());
    for (Rigidbody2D* rb : bodies)
        if (!Finite(rb->position()) || !Finite(rb->velocity())) std::abort();
    Log::Clear();
    return 0;
}
