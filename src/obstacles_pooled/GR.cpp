/*
 * Leaves the effect to the ball: Skill calls GRTime on the toucher's PlayerBall and ignores
 * colliders without one.
 */
#include "obstacles_pooled/GR.h"

#include "platform/physics/Collider2D.h"
#include "player/PlayerBall.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(GR) {}

void GR::Init() {}

void GR::Skill(Collider2D* collider) {
    if (PlayerBall* ball = collider->GetComponent<PlayerBall>()) ball->GRTime();
}

}  // namespace upshot
