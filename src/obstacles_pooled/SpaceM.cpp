/*
 * Passes the effect on to the touching object's PlayerBall; an object without one is left alone.
 */
#include "obstacles_pooled/SpaceM.h"

#include "platform/physics/Collider2D.h"
#include "player/PlayerBall.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(SpaceM) {}

void SpaceM::Init() {}

void SpaceM::Skill(Collider2D* collider) {
    if (PlayerBall* ball = collider->GetComponent<PlayerBall>()) ball->SpaceM();
}

}  // namespace upshot
