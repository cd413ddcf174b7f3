/*
 * Only registers HD; being taken and destroyed on contact is inherited from BaseProp.
 */
#include "obstacles_level/HD.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(HD) {}

}  // namespace upshot
