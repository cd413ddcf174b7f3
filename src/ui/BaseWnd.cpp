/*
 * Caches the window's transform as a RectTransform, or null if it is another kind.
 */
#include "ui/BaseWnd.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(BaseWnd) {}

void BaseWnd::Awake() { rectTransform = dynamic_cast<RectTransform*>(transform()); }

}  // namespace upshot
