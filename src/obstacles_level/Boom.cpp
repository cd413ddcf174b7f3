/*
 * Adds up game time until lifeTimeAfterLanding is reached, then calls the action that BoomPool
 * installed.
 */
#include "obstacles_level/Boom.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

struct BoomFields {
    static float Boom::*Life() { return &Boom::lifeTimeAfterLanding; }
};

UPSHOT_REFLECT(Boom) { t.Field("lifeTimeAfterLanding", BoomFields::Life()); }

void Boom::Update() {
    deactivateTimer += Time::deltaTime();
    if (deactivateTimer < lifeTimeAfterLanding) return;
    // Zeroed before the hand-back, so a reused explosion gets its full time again.
    deactivateTimer = 0;
    if (deactivateAction_) deactivateAction_(this);
}

}  // namespace upshot
