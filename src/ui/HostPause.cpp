#include "ui/HostPause.h"

#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/PauseEntry.h"
#include "ui/SettingsWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(HostPause) {}

PauseEntry* HostPause::Entry() const { return GetComponent<PauseEntry>(); }

void HostPause::OnEnable() {
    focusListener_ =
        Application::AddFocusListener([this](bool focused) { OnFocusChanged(focused); });
}

void HostPause::OnDisable() { Application::RemoveFocusListener(focusListener_); }

void HostPause::OnFocusChanged(bool focused) {
    if (!focused) PauseWhileAway();
}

void HostPause::PauseWhileAway() {
    PauseAndContinueWnd* menu = PauseEntry::Menu();
    if (menu && !menu->Paused)
        if (PauseEntry* entry = Entry()) entry->Pause();
}

void HostPause::Update() {
    // The focus may have gone before this level began (during the start window's leave, a clip
    // or the load): a level never plays on unseen.
    if (!Application::isFocused()) PauseWhileAway();
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::PadStart)) return;
    if (SettingsWnd::IsOpen()) {  // Escape backs out of the panel first, to the menu under it
        UIMgr::Instance()->CloseView<SettingsWnd>();
        return;
    }
    PauseAndContinueWnd* menu = PauseEntry::Menu();
    PauseEntry* entry = Entry();
    if (!menu || !entry) return;
    if (menu->Paused)
        entry->Continue();
    else
        entry->Pause();
}

}  // namespace upshot
