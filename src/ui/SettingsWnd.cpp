#include "ui/SettingsWnd.h"

#include "core/AudioMgr.h"
#include "platform/scene/Reflect.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(SettingsWnd) {
    t.Field("backButton", &SettingsWnd::backButton);
    t.Method("Back", &SettingsWnd::Back);
}

void SettingsWnd::Init() {
    if (backButton) backButton->onClick.AddListener([this] { Back(); });
}

// Windows live under one canvas in the order they were made: the panel goes on top of the window
// that opened it, even one made after the panel (the start window comes back after the story).
void SettingsWnd::OnShow(const WndParams&) { transform()->SetAsLastSibling(); }

bool SettingsWnd::IsOpen() {
    UIMgr* ui = UIMgr::Instance();
    if (!ui) return false;
    const auto it = ui->windowObjects.find(StaticType().name);
    return it != ui->windowObjects.end() && it->second && it->second->activeSelf();
}

void SettingsWnd::Back() {
    AudioMgr::Instance()->SetSound("UI", true);
    UIMgr::Instance()->CloseView<SettingsWnd>();
}

}  // namespace upshot
