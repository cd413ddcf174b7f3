/*
 * Registers the gem without fields of its own; Pickup does the taking.
 */
#include "story_pieces/GemPickup.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(GemPickup) {}

}  // namespace upshot
