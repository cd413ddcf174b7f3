/*
 * Adds no behaviour of its own: Death goes straight to the base.
 */
#include "story_pieces/DEGPZ.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(DEGPZ) {}

void DEGPZ::Death() { StoryObstacle::Death(); }

}  // namespace upshot
