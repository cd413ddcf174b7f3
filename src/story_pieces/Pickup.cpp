/*
 * Registers Pickup for reflection, with no fields or methods of its own.
 */
#include "story_pieces/Pickup.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(Pickup) {}

}  // namespace upshot
