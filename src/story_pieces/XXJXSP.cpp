/*
 * Sets up an obstacle that breaks on its first counted contact: 1 < 1 fails.
 */
#include "story_pieces/XXJXSP.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(XXJXSP) {}

void XXJXSP::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
