/*
 * Fixes the required count at 1, replacing any scene value after the base Init.
 */
#include "obstacles_level/PSQX.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(PSQX) {}

void PSQX::Init() {
    BaseObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
