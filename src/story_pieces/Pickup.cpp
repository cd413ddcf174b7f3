#include "story_pieces/Pickup.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(Pickup) {
    t.Field("playerBall", &Pickup::playerBall);
    t.Method("Init", &Pickup::Init);
    t.Method("Skill", &Pickup::Skill);
}

void Pickup::Init() {}

void Pickup::Skill() {}

void Pickup::Start() { Init(); }

void Pickup::OnTriggerEnter2D(Collider2D* other) {
    // Two contacts can arrive in one frame; the first one took the pickup.
    if (!other || gameObject()->isDestroyed()) return;
    playerBall = other->gameObject();
    Skill();
    Destroy(gameObject());
}

// The ball's body sits on the object of its collider. A collider riding on another body (the
// ball's companion) takes the pickup without an effect.
Rigidbody2D* Pickup::TakerBody() const {
    GameObject* taker = playerBall.get();
    return taker ? taker->GetComponent<Rigidbody2D>() : nullptr;
}

PlayerBall* Pickup::TakerBall() const {
    GameObject* taker = playerBall.get();
    return taker ? taker->GetComponent<PlayerBall>() : nullptr;
}

}  // namespace upshot
