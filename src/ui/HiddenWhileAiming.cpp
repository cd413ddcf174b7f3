/*
 * Switches the graphics below this object off while UIMgr reports aiming and on again afterwards,
 * touching them only when that state changes.
 */
#include "ui/HiddenWhileAiming.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Graphic.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(HiddenWhileAiming) {}

void HiddenWhileAiming::LateUpdate() {
    const bool aiming = UIMgr::Instance()->aiming();
    if (aiming == hidden_) return;
    hidden_ = aiming;
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true)) graphic->SetEnabled(!aiming);
}

}  // namespace upshot
