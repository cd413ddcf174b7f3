/*
 * Passes the pickup on to the ball: Skill calls TakeRocket, or does nothing if the collider has no
 * PlayerBall.
 */
#include "endless_pieces/RocketProp.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(RocketProp) {}

void RocketProp::Init() {}

void RocketProp::Skill(Collider2D* collider) {
    if (PlayerBall* ball = collider->GetComponent<PlayerBall>()) ball->TakeRocket();
}

}  // namespace upshot
