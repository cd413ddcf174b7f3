/*
 * Resets the tutorial state of two windows at scene start, then counts real time and shows the
 * beginner overlay once. Start and Update share `time` and `shown`; setting `shown` ends the work
 * for good, whether or not the overlay appeared.
 */
#include "story/BeginnerOverlayCue.h"

#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "player/ControlRangeWnd.h"
#include "story/TextWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(BeginnerOverlayCue) {
    t.Field("waitFor", &BeginnerOverlayCue::waitFor);
    t.Field("time", &BeginnerOverlayCue::time);
    t.Field("shown", &BeginnerOverlayCue::shown);
}

namespace {
// The window if it is loaded; no error line when it is not.
template <typename T>
T* LoadedWindow(UIMgr* ui) {
    auto it = ui->windowScripts.find(T::StaticType().name);
    return it == ui->windowScripts.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}
}  // namespace

void BeginnerOverlayCue::Start() {
    UIMgr* ui = UIMgr::Instance();
    ControlRangeWnd* range = LoadedWindow<ControlRangeWnd>(ui);
    TextWnd* pages = LoadedWindow<TextWnd>(ui);
    Log::Info("OP");
    if (!range || !pages || !ui->beginnerOverlay) {
        Log::Error(
            "The beginner overlay needs the launch-range window, the text window and the overlay "
            "image");
        return;
    }
    // Counting restarts at one, so a value of 2 or more later means the range window was activated
    // during the wait.
    range->clickTime = 1;
    pages->textIndex = 0;
    time = 0;
    shown = false;
    // Called directly so that a `waitFor` of 0 shows the overlay within Start.
    Update();
}

void BeginnerOverlayCue::Update() {
    if (shown) return;
    if (time < waitFor) {
        time += Time::unscaledDeltaTime();
        return;
    }
    shown = true;
    UIMgr* ui = UIMgr::Instance();
    // Looked up again, since the wait spans many frames and no pointer is kept from Start.
    ControlRangeWnd* range = LoadedWindow<ControlRangeWnd>(ui);
    if (range && range->clickTime < 2 && ui->beginnerOverlay) ui->ShowBeginnerOverlay(true);
}

}  // namespace upshot
