/*
 * Registers BD without fields of its own; BaseProp does the work, and its empty Skill leaves the
 * ball unchanged.
 */
#include "obstacles_level/BD.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(BD) {}

}  // namespace upshot
