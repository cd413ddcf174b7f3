#include "player/ControlRangeWnd.h"

#include "core/AudioMgr.h"
#include "core/TimeMgr.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(ControlRangeWnd) {
    t.Field("RangeRectTransform", &ControlRangeWnd::RangeRectTransform);
    t.Field("PromptAreaRectTransform", &ControlRangeWnd::PromptAreaRectTransform);
    t.Field("offset", &ControlRangeWnd::offset);
    t.Field("multiple", &ControlRangeWnd::multiple);
    t.Field("enablePosition", &ControlRangeWnd::enablePosition);
    t.Field("clickTime", &ControlRangeWnd::clickTime);
    t.Method("Prepare", &ControlRangeWnd::Prepare);
}

void ControlRangeWnd::Init() { multiple = 0.05f; }

void ControlRangeWnd::OnShow(const WndParams&) {
    if (RangeRectTransform) RangeRectTransform->SetPosition(Input::mousePosition());
}

void ControlRangeWnd::Prepare() { TimeMgr::Instance()->SlowTime(); }

void ControlRangeWnd::OnEnable() {
    enablePosition = Input::mousePosition();
    AudioMgr::Instance()->SetSound("时间变慢", true);
    ++clickTime;
    if (clickTime == 2) UIMgr::Instance()->Begginer(false);
}

void ControlRangeWnd::OnDisable() {
    if (PromptAreaRectTransform) {
        Vector2 size = PromptAreaRectTransform->sizeDelta();
        size.y = 200;
        PromptAreaRectTransform->SetSizeDelta(size);
    }
    AudioMgr::Instance()->SetSound("", false);
}

}  // namespace upshot
