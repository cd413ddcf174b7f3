#include "player/PlayerControlMgr.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(PlayerControlMgr) {
    t.Field("canControl", &PlayerControlMgr::canControl);
    t.Field("isPressing", &PlayerControlMgr::isPressing);
    t.Field("Controling", &PlayerControlMgr::Controling);
    t.Field("pressTime", &PlayerControlMgr::pressTime);
    t.Field("requiredHoldTime", &PlayerControlMgr::requiredHoldTime);
    t.Field("btnTime", &PlayerControlMgr::btnTime);
    t.Field("blackRate", &PlayerControlMgr::blackRate);
    t.Method("ResetTimer", &PlayerControlMgr::ResetTimer);
}

void PlayerControlMgr::ResetTimer() {
    isPressing = false;
    pressTime = 0;
    btnTime = 0;
}

}  // namespace upshot
