#include "ui/HostPause.h"

#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "ui/GameGenie.h"
#include "ui/PauseAndContinueWnd.h"

namespace upshot {

UPSHOT_REFLECT(HostPause) {}

GameGenie* HostPause::Genie() const { return GetComponent<GameGenie>(); }

void HostPause::OnEnable() {
    focusListener_ = Application::AddFocusListener([this](bool focused) { OnFocusChanged(focused); });
}

void HostPause::OnDisable() { Application::RemoveFocusListener(focusListener_); }

void HostPause::OnFocusChanged(bool focused) {
    PauseAndContinueWnd* menu = GameGenie::Menu();
    if (!focused && menu && !menu->Paused)
        if (GameGenie* genie = Genie()) genie->Pause();
}

void HostPause::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    PauseAndContinueWnd* menu = GameGenie::Menu();
    GameGenie* genie = Genie();
    if (!menu || !genie) return;
    if (menu->Paused) genie->Continue();
    else genie->Pause();
}

}  // namespace upshot
