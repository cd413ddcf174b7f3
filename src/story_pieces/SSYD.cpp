/*
 * Lets the base Init run first, then replaces the required count with one contact.
 */
#include "story_pieces/SSYD.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(SSYD) {}

void SSYD::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
