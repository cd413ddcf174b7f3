/*
 * Registers two components for reflection, with no fields or methods.
 */
#include "ui/SmallWindows.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(DeadUI) {}
UPSHOT_REFLECT(TestWnd) {}

}  // namespace upshot
