#include "obstacles_level/BaseProp.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(BaseProp) {
    t.Field("playerBall", &BaseProp::playerBall);
    t.Method("Init", &BaseProp::Init);
    t.Method("Skill", &BaseProp::Skill);
}

void BaseProp::Init() {}

void BaseProp::Skill() {}

void BaseProp::Start() { Init(); }

void BaseProp::OnTriggerEnter2D(Collider2D* other) {
    // Two contacts can arrive in one frame; the first one took the pickup.
    if (!other || gameObject()->isDestroyed()) return;
    playerBall = other->gameObject();
    Skill();
    Destroy(gameObject());
}

// The ball's body sits on the object of its collider. A collider riding on another body (the
// ball's companion) takes the pickup without an effect.
Rigidbody2D* BaseProp::TakerBody() const {
    GameObject* taker = playerBall.get();
    return taker ? taker->GetComponent<Rigidbody2D>() : nullptr;
}

PlayerBall* BaseProp::TakerBall() const {
    GameObject* taker = playerBall.get();
    return taker ? taker->GetComponent<PlayerBall>() : nullptr;
}

}  // namespace upshot
