/*
 * Runs the base Init first, then writes its own required count of one contact over it.
 */
#include "story_pieces/PSQX.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 1;
}

UPSHOT_REFLECT(PSQX) {}

void PSQX::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
