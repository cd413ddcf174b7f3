/*
 * Late in each frame, compares the other badge's active state with the one last applied and
 * switches the graphics only on a change; with no other badge set, they stay on.
 */
#include "ui/WaitsItsTurn.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Graphic.h"

namespace upshot {

UPSHOT_REFLECT(WaitsItsTurn) { t.Field("after", &WaitsItsTurn::after); }

void WaitsItsTurn::LateUpdate() {
    const bool waiting = after && after->activeInHierarchy();
    if (waiting == hidden_) return;
    hidden_ = waiting;
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true)) graphic->SetEnabled(!waiting);
}

}  // namespace upshot
