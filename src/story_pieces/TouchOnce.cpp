#include "story_pieces/TouchOnce.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(TouchOnce) {
    t.Field("playerBall", &TouchOnce::playerBall);
    t.Method("Init", &TouchOnce::Init);
    t.Method("Skill", &TouchOnce::Skill);
}

void TouchOnce::Init() {}

void TouchOnce::Skill() {}

void TouchOnce::Start() { Init(); }

void TouchOnce::OnTriggerEnter2D(Collider2D* other) {
    // Two contacts can arrive in one frame; the first one used the piece up.
    if (!other || gameObject()->isDestroyed()) return;
    Touch(other);
    Destroy(gameObject());
}

void TouchOnce::Touch(Collider2D* other) {
    if (!other) return;
    playerBall = other->gameObject();
    Skill();
}

PlayerBall* TouchOnce::TouchingBall() const {
    GameObject* toucher = playerBall.get();
    return toucher ? toucher->GetComponent<PlayerBall>() : nullptr;
}

// The ball's body sits on the object of its collider; a collider riding on another body (the
// ball's companion) has none of its own.
Rigidbody2D* TouchOnce::TouchingBody() const {
    GameObject* toucher = playerBall.get();
    return toucher ? toucher->GetComponent<Rigidbody2D>() : nullptr;
}

Collider2D* TouchOnce::TouchingCollider() const {
    GameObject* toucher = playerBall.get();
    return toucher ? toucher->GetComponent<Collider2D>() : nullptr;
}

}  // namespace upshot
