/*
 * Counts a shadow's age in game time and hands its object to the pool at retentionTime, clearing
 * the age for its next use.
 */
#include "player/ShadowSprite.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "player/BallShadowPool.h"

namespace upshot {

UPSHOT_REFLECT(ShadowSprite) {
    t.Field("time", &ShadowSprite::time);
    t.Field("retentionTime", &ShadowSprite::retentionTime);
}

void ShadowSprite::Update() {
    time += Time::deltaTime();
    if (time < retentionTime) return;
    BallShadowPool::Instance()->RetrunPool(gameObject());
    time = 0;
}

}  // namespace upshot
