/*
 * Gives a PlayerBall found on the collider one invincible break and ignores other colliders.
 */
#include "endless_pieces/BreakerProp.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"

namespace upshot {

UPSHOT_REFLECT(BreakerProp) {}

// Deliberately empty body: the inherited Init does not run.
void BreakerProp::Init() {}

void BreakerProp::Skill(Collider2D* collider) {
    PlayerBall* ball = collider->GetComponent<PlayerBall>();
    if (!ball) return;
    ball->GiveInvincibleBreaks(1);
}

}  // namespace upshot
