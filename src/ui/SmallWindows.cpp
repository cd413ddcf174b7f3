#include "ui/SmallWindows.h"

#include "platform/scene/Reflect.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(DeadUI) {}
UPSHOT_REFLECT(BeginnerOverlayCue) {}
UPSHOT_REFLECT(TestWnd) {}

void BeginnerOverlayCue::Start() {
    UIMgr::Instance()->FindWindowsInCanvas();
    UIMgr::Instance()->ShowBeginnerOverlay(true);
}

}  // namespace upshot
