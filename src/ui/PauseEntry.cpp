/*
 * Turns pause and resume requests into presses of the pause menu's own buttons, so the menu's
 * listeners do the work and no paused flag is kept here. The menu is looked up again on every
 * request, and without it nothing happens. Once a run-failed event arrives, both requests are
 * ignored.
 */
#include "ui/PauseEntry.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(PauseEntry) {
    t.Field("deadUI", &PauseEntry::deadUI);
    t.Field("rateUI", &PauseEntry::rateUI);
    t.Field("HitIncPointText", &PauseEntry::HitIncPointText);
    t.Method("Pause", &PauseEntry::Pause);
    t.Method("Continue", &PauseEntry::Continue);
}

// Looks in the map first because GetUIScript logs an error for a window that is not loaded.
PauseAndContinueWnd* PauseEntry::Menu() {
    UIMgr* ui = UIMgr::Instance();
    return ui->windowScripts.count("PauseAndContinueWnd") ? ui->GetUIScript<PauseAndContinueWnd>()
                                                          : nullptr;
}
namespace {
Button* MenuButton(size_t index) {
    PauseAndContinueWnd* menu = PauseEntry::Menu();
    return menu && index < menu->buttons.size() ? menu->buttons[index].get() : nullptr;
}
}  // namespace

void PauseEntry::OnEnable() { EventHandler::RunFailed.Subscribe(this, &PauseEntry::OnRunFailed); }
void PauseEntry::OnDisable() {
    EventHandler::RunFailed.Unsubscribe(this, &PauseEntry::OnRunFailed);
}

void PauseEntry::Pause() {
    if (runFailed_ || (deadUI && deadUI->activeSelf())) return;
    if (Button* pause = MenuButton(0)) pause->onClick.Invoke();
}

void PauseEntry::Continue() {
    Button* resume = MenuButton(1);
    // While the resume button is hidden the request ends here, so rateUI stays as it is too.
    if (runFailed_ || !resume || !resume->gameObject()->activeInHierarchy()) return;
    resume->onClick.Invoke();
    if (rateUI) rateUI->SetActive(false);
}

}  // namespace upshot
