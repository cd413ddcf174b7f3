/*
 * Needs a single contact: the count reaches 1, 1 < 1 is false, and CountContact reports Breaking.
 */
#include "obstacles_level/XXJXSP.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(XXJXSP) {}

void XXJXSP::Init() {
    BaseObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
