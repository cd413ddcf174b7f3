#pragma once
// The settings panel, opened from the start window and from the pause menu: the music and effect
// volumes, full screen and the high frame rate (its rows are SettingSlider and SettingSwitch
// controls). It shows over whatever opened it; "返回" closes it.
#include "platform/ui/Button.h"
#include "ui/BaseWnd.h"

namespace upshot {

class SettingsWnd : public BaseWnd {
    UPSHOT_COMPONENT(SettingsWnd, BaseWnd)
public:
    Ref<Button> backButton;

    void Init() override;
    void OnShow(const WndParams& parameters) override;
    void Back();

    /// The panel is loaded and showing (Escape then closes it rather than the pause menu).
    static bool IsOpen();
};

}  // namespace upshot
