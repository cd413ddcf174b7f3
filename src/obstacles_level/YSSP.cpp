/*
 * Requires two contacts: 1 < 2 bounces the ball, 2 < 2 fails and breaks the obstacle.
 */
#include "obstacles_level/YSSP.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 2;
}

UPSHOT_REFLECT(YSSP) {}

void YSSP::Init() {
    BaseObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
