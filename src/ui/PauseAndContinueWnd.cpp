/*
 * Runs the in-game menu: one flag, `Paused`, is turned into visible controls, a time value of 0 or
 * 1 and a MenuPaused event that tells the rest of the game. Those three have to change together,
 * or the game would stand still without its menu or run on beneath it. Buttons are known only by
 * their position in `buttons`, which ties the action table, the show and hide calls and the
 * hard-mode picture to the same order.
 */
#include "ui/PauseAndContinueWnd.h"

#include <iterator>

#include "core/AudioMgr.h"
#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "core/TimeMgr.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Image.h"
#include "ui/SettingsWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(PauseAndContinueWnd) {
    t.Field("blackBoard", &PauseAndContinueWnd::blackBoard);
    t.Field("buttons", &PauseAndContinueWnd::buttons);
    t.Field("hardMode", &PauseAndContinueWnd::hardMode);
    t.Field("Paused", &PauseAndContinueWnd::Paused);
    t.Field("hardModesprites", &PauseAndContinueWnd::hardModesprites);
    t.Field("pauseIcon", &PauseAndContinueWnd::pauseIcon);
    t.Field("playIcon", &PauseAndContinueWnd::playIcon);
    t.Field("hardModeState", &PauseAndContinueWnd::hardModeState);
    t.Field("hardModeBadge", &PauseAndContinueWnd::hardModeBadge);
    t.Method("GoHome", &PauseAndContinueWnd::GoHome);
    t.Method("StartUI", &PauseAndContinueWnd::StartUI);
    t.Method("OnHardMode", &PauseAndContinueWnd::OnHardMode);
    t.Method("SkipVideo", &PauseAndContinueWnd::SkipVideo);
    t.Method("ReStart", &PauseAndContinueWnd::ReStart);
    t.Method("OpenSettings", &PauseAndContinueWnd::OpenSettings);
    t.Method("PlaySound", &PauseAndContinueWnd::PlaySound);
    t.Method("IsHardMode", &PauseAndContinueWnd::IsHardMode);
    t.Method("SwitchMenuMode", &PauseAndContinueWnd::SwitchMenuMode);
}

void PauseAndContinueWnd::Init() {
    // The position in this table is the button's index: 0 and 1 both toggle the pause, 2 is hard
    // mode, 3 skips the clip, 4 restarts, 5 opens the settings, 6 goes home. Reordering `buttons`
    // means reordering this. A button past the table gets the click sound only.
    void (PauseAndContinueWnd::*actions[])() = {
        &PauseAndContinueWnd::StartUI,    &PauseAndContinueWnd::StartUI,
        &PauseAndContinueWnd::OnHardMode, &PauseAndContinueWnd::SkipVideo,
        &PauseAndContinueWnd::ReStart,    &PauseAndContinueWnd::OpenSettings,
        &PauseAndContinueWnd::GoHome};
    constexpr size_t kActions = std::size(actions);
    for (size_t i = 0; i < buttons.size() && i < kActions; ++i)
        if (Button* b = buttons[i].get())
            b->onClick.AddListener([this, action = actions[i]] { (this->*action)(); });
    // Every button's action runs first, then the click sound.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* b = buttons[i].get()) b->onClick.AddListener([this] { PlaySound(); });
    if (blackBoard) blackBoard->SetActive(false);
    SetButtonShown(1, false);
    Paused = false;
}

void PauseAndContinueWnd::SetButtonShown(size_t index, bool shown) {
    if (index < buttons.size() && buttons[index]) buttons[index]->gameObject()->SetActive(shown);
}

void PauseAndContinueWnd::ShowPausedControls(bool shown) {
    if (blackBoard) blackBoard->SetActive(shown);
    // 0 and 3 are left out because SwitchMenuMode decides which of them shows. An index the list
    // does not have is ignored by SetButtonShown.
    for (size_t i : {1u, 2u, 4u, 5u, 6u, 7u}) SetButtonShown(i, shown);
    // The pause button turns into a play button while paused (pressing it resumes).
    if (pauseIcon) pauseIcon->SetActive(!shown);
    if (playIcon) playIcon->SetActive(shown);
    // Over the whole screen: the HUD's windows under the dimmer too.
    if (shown) transform()->SetAsLastSibling();
}

void PauseAndContinueWnd::StartUI() {
    Log::Info("PauseAndContinueWndOnClick");
    // Flipped first, as the controls, the time and the event below all take the new value.
    Paused = !Paused;
    ShowPausedControls(Paused);
    TimeMgr::Instance()->SetTime(Paused ? 0.0f : 1.0f);
    EventHandler::MenuPaused.Raise(Paused);  // the launch control holds while paused
}

void PauseAndContinueWnd::OnHardMode() {
    hardMode = !hardMode;
    // Sprite 1 is the on picture, 0 the off one. If the list is too short the picture stays, while
    // the label and badge still follow the flag.
    const size_t sprite = hardMode ? 1 : 0;
    if (buttons.size() > 2 && buttons[2] && sprite < hardModesprites.size())
        if (auto* image = buttons[2]->GetComponent<Image>())
            image->sprite = hardModesprites[sprite];
    if (hardModeState) hardModeState->text = hardMode ? "开" : "关";
    if (hardModeBadge) hardModeBadge->SetActive(hardMode);  // said in play too, not by colour alone
    if (hardMode) EventHandler::HardModeOn.Raise();         // the ball speeds up
}

void PauseAndContinueWnd::SkipVideo() { EventHandler::SkipClip.Raise(); }

void PauseAndContinueWnd::ReStart() {
    LevelFlow::Instance()->ReloadScene();
    Paused = !Paused;
    ShowPausedControls(false);
    TimeMgr::Instance()->SetTime(1);
    EventHandler::MenuPaused.Raise(false);
}

void PauseAndContinueWnd::GoHome() {
    // Set outright, not toggled, so leaving works from a paused or a running game. Time goes back
    // to 1 because StartUI may have left it at 0.
    Paused = false;
    ShowPausedControls(false);
    TimeMgr::Instance()->SetTime(1);
    EventHandler::MenuPaused.Raise(false);
    LevelFlow::Instance()->GoToStart();
    UIMgr::Instance()->CloseView<PauseAndContinueWnd>();
}

void PauseAndContinueWnd::OpenSettings() { UIMgr::Instance()->OpenView<SettingsWnd>(); }

void PauseAndContinueWnd::PlaySound() { AudioMgr::Instance()->SetSound("UI", true); }

void PauseAndContinueWnd::SwitchMenuMode(MenuType type) {
    // During a clip the skip button takes the pause button's place, and in a level it is the
    // reverse. Any other type leaves both as they were.
    if (type == MenuType::CG) {
        SetButtonShown(0, false);
        SetButtonShown(3, true);
    } else if (type == MenuType::level) {
        SetButtonShown(0, true);
        SetButtonShown(3, false);
    }
}

}  // namespace upshot
