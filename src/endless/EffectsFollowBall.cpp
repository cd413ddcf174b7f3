/*
 * Copies the ball's position onto this object each Update; with no ball set, it stays where it is.
 */
#include "endless/EffectsFollowBall.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(EffectsFollowBall) { t.Field("playerTrans", &EffectsFollowBall::playerTrans); }

void EffectsFollowBall::Update() {
    if (playerTrans) transform()->SetPosition(playerTrans->position());
}

}  // namespace upshot
