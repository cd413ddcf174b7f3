/*
 * Sets two required contacts, after the base Init has cleared the count.
 */
#include "story_pieces/YSSP.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 2;
}

UPSHOT_REFLECT(YSSP) {}

void YSSP::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

}  // namespace upshot
