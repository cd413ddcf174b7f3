/*
 * Routes three game events to the story windows. Each handler reads the current level when its
 * event arrives, so one set of subscriptions serves the whole game: Level_4 goes to DialogueWnd,
 * Level_1 to Level_3 go to TextWnd, and other levels pass through untouched.
 */
#include "story/StoryCourse.h"

#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "platform/scene/Reflect.h"
#include "story/DialogueWnd.h"
#include "story/TextWnd.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(StoryCourse) {}

namespace {
Level CurrentLevel() { return LevelFlow::Instance()->currentLevel; }
bool IsTutorialLevel(Level level) {
    return level == Level::Level_1 || level == Level::Level_2 || level == Level::Level_3;
}
}  // namespace

void StoryCourse::OnEnable() {
    EventHandler::CameraReady.Subscribe(this, &StoryCourse::OpenDialogue);
    EventHandler::CameraMove.Subscribe(this, &StoryCourse::TurnDialoguePage);
    EventHandler::LevelTopReached.Subscribe(this, &StoryCourse::ShowTutorialPage);
}

void StoryCourse::OnDisable() {
    // Mirrors OnEnable pair for pair; a subscription added there needs its removal here.
    EventHandler::CameraReady.Unsubscribe(this, &StoryCourse::OpenDialogue);
    EventHandler::CameraMove.Unsubscribe(this, &StoryCourse::TurnDialoguePage);
    EventHandler::LevelTopReached.Unsubscribe(this, &StoryCourse::ShowTutorialPage);
}

void StoryCourse::OpenDialogue() {
    if (CurrentLevel() == Level::Level_4) UIMgr::Instance()->OpenView<DialogueWnd>();
}

void StoryCourse::TurnDialoguePage() {
    if (CurrentLevel() == Level::Level_4)
        if (auto* dialogue = UIMgr::Instance()->GetUIScript<DialogueWnd>())
            dialogue->ShowDialogue();
}

void StoryCourse::ShowTutorialPage() {
    // Leaving here also keeps the pause menu open on the other levels.
    if (!IsTutorialLevel(CurrentLevel())) return;
    UIMgr* ui = UIMgr::Instance();
    // ShowText does not advance the page index; TextWnd does that after the press, so a repeated
    // event before then shows the same page.
    if (auto* text = ui->GetUIScript<TextWnd>()) text->ShowText();
    ui->CloseView<PauseAndContinueWnd>();
    ui->ShowBeginnerOverlay(
        false);  // the page stands alone, even if no launch has put the hint away yet
}

}  // namespace upshot
