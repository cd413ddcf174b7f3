/*
 * Adds up game time while an explosion plays and, once the time is up, calls the action that
 * ExplosionPool installed, which releases it.
 */
#include "pieces/Explosion.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

struct ExplosionFields {
    static float Explosion::*Life() { return &Explosion::lifeTimeAfterLanding; }
};

UPSHOT_REFLECT(Explosion) { t.Field("lifeTimeAfterLanding", ExplosionFields::Life()); }

void Explosion::Update() {
    deactivateTimer += Time::deltaTime();
    if (deactivateTimer < lifeTimeAfterLanding) return;
    // Zeroed before the action runs, so the next use starts with a full life.
    deactivateTimer = 0;
    if (deactivateAction_) deactivateAction_(this);
}

}  // namespace upshot
