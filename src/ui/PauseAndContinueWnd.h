#pragma once
// The in-level menu: pause, and behind it a dimmer with continue, hard mode, restart and the
// settings panel; during a cutscene a skip button takes the pause button's place. It owns the
// hard-mode switch.
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseWnd.h"

namespace upshot {

enum class MenuType { level = 0, CG = 1 };
UPSHOT_ENUM(MenuType, MenuType::level, MenuType::CG);

class PauseAndContinueWnd : public BaseWnd {
    UPSHOT_COMPONENT(PauseAndContinueWnd, BaseWnd)
public:
    Ref<GameObject> blackBoard;        ///< the dimmer shown while paused
    std::vector<Ref<Button>> buttons;  ///< 0 pause, 1 continue, 2 hard mode, 3 skip video, 4
                                       ///< restart, 5 settings, 6 home, 7 frame rate
    Ref<GameObject> pauseIcon;         ///< the pause button's bars, shown while playing
    Ref<GameObject> playIcon;          ///< its play triangle, shown while paused
    Ref<Text> hardModeState;           ///< "开" or "关" beside the hard-mode caption
    Ref<GameObject> hardModeBadge;     ///< "困难" on the pause button while hard mode is on
    bool hardMode = false;
    bool Paused = false;
    std::vector<SpriteAsset> hardModesprites;  ///< [0] hard mode off, [1] on

    void Init() override;
    void StartUI();
    void OnHardMode();
    void SkipVideo();
    void ReStart();
    void OpenSettings();
    /// "返回主页": leaves the level for the start window, unpaused.
    void GoHome();
    void PlaySound();
    bool IsHardMode() const { return hardMode; }
    void SwitchMenuMode(MenuType type);

private:
    void ShowPausedControls(bool shown);
    void SetButtonShown(size_t index, bool shown);
};

}  // namespace upshot
