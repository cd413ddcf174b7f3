#include "ui/SmallWindows.h"

#include "platform/scene/Reflect.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(DeadUI) {}
UPSHOT_REFLECT(Begin) {}
UPSHOT_REFLECT(TestWnd) {}

void Begin::Start() {
    UIMgr::Instance()->GetInChild();
    UIMgr::Instance()->Begginer(true);
}

}  // namespace upshot
