/*
 * On the ball's touch, Prop's trigger handler calls Skill with the ball's collider, which asks its
 * PlayerBall to show the companion.
 */
#include "endless_pieces/CompanionProp.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(CompanionProp) {}

void CompanionProp::Init() {}

void CompanionProp::Skill(Collider2D* collider) {
    if (PlayerBall* ball = collider->GetComponent<PlayerBall>()) ball->ShowCompanion();
}

}  // namespace upshot
