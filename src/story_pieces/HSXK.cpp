/*
 * Sets the required count after the base Init, so one contact stands as the final value.
 */
#include "story_pieces/HSXK.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(HSXK) {}

void HSXK::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
