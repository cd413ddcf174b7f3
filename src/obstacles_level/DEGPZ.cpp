/*
 * Adds nothing to BaseObstacle's behaviour: Death just forwards to the base.
 */
#include "obstacles_level/DEGPZ.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(DEGPZ) {}

void DEGPZ::Death() { BaseObstacle::Death(); }

}  // namespace upshot
