/*
 * Registers StarPickup for reflection, with no fields or methods of its own.
 */
#include "story_pieces/StarPickup.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(StarPickup) {}

}  // namespace upshot
