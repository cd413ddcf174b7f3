/*
 * Pauses and resumes the game by invoking the click events of the pause menu's own buttons, so
 * whatever listens to a real press runs here too. Both entry points refuse once the ball has
 * failed.
 */
#include "ui/GameGenie.h"

#include "platform/scene/Reflect.h"
#include "player/PlayerBall.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(GameGenie) {
    t.Field("deadUI", &GameGenie::deadUI);
    t.Field("rateUI", &GameGenie::rateUI);
    t.Field("HitIncPointText", &GameGenie::HitIncPointText);
    t.Method("Pause", &GameGenie::Pause);
    t.Method("Continue", &GameGenie::Continue);
}

PauseAndContinueWnd* GameGenie::Menu() {
    UIMgr* ui = UIMgr::Instance();
    // The dictionary is checked first, so a menu that is not registered yields null and the
    // callers do nothing.
    return ui->uiScriptsDic.count("PauseAndContinueWnd") ? ui->GetUIScript<PauseAndContinueWnd>() : nullptr;
}
namespace {
Button* MenuButton(size_t index) {
    PauseAndContinueWnd* menu = GameGenie::Menu();
    return menu && index < menu->buttons.size() ? menu->buttons[index].get() : nullptr;
}
}  // namespace

// Looks the ball up afresh on each call; with no tagged player or no PlayerBall it returns false,
// which blocks nothing.
bool GameGenie::BallFailed() const {
    GameObject* player = GameObject::FindWithTag("Player");
    auto* ball = player ? player->GetComponent<PlayerBall>() : nullptr;
    return ball && ball->IsFailed;
}

void GameGenie::Pause() {
    if (BallFailed() || (deadUI && deadUI->activeSelf())) return;
    if (Button* pause = MenuButton(0)) pause->onClick.Invoke();
}

void GameGenie::Continue() {
    Button* resume = MenuButton(1);
    // The resume button is hidden while the game runs. Its click toggles the pause, so without the
    // active check a stray call would pause instead.
    if (BallFailed() || !resume || !resume->gameObject()->activeInHierarchy()) return;
    resume->onClick.Invoke();
    if (rateUI) rateUI->SetActive(false);
}

}  // namespace upshot
