/*
 * Registers the label type with reflection, listing no fields of its own.
 */
#include "platform/ui/RichText.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(RichText) {}

}  // namespace upshot
