#include "endless_pieces/FallingAttractor.h"

#include "core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

namespace {
constexpr float kFallPush = -400;  // force units, once on coming out
}

UPSHOT_REFLECT(FallingAttractor) {}

void FallingAttractor::Init() {}

void FallingAttractor::Skill(Collider2D*) {
    GameObject* ball = playerBall.get();
    if (PlayerBall* player = ball ? ball->GetComponent<PlayerBall>() : nullptr)
        player->PullTowards(transform());
}

void FallingAttractor::OnEnable() {
    Prop::OnEnable();
    // A prop back from the pool still carries the speed of its last fall: each fall starts at rest.
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->AddForce({0, kFallPush});
    }
}

void FallingAttractor::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag(tags::kDeathLine)) Deactivate();
    if (!other->CompareTag(tags::kBall)) return;
    playerBall = other->gameObject();
    Skill(other);
}

void FallingAttractor::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->CompareTag(tags::kBall)) return;
    if (PlayerBall* ball = other->GetComponent<PlayerBall>()) ball->StopAllRoutines();
}

}  // namespace upshot
