/*
 * Fixes the required count at 1, so under CountContact's rule the first contact already breaks it.
 */
#include "obstacles_level/HSXK.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(HSXK) {}

void HSXK::Init() {
    BaseObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
