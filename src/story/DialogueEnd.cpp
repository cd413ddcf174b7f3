/*
 * Watches the dialogue window's page index and, once the current page has had its reading time and
 * the ball is at the summit, either turns the page or ends the dialogue. Other code may advance
 * the pages too, so the timer follows the index and not this component's own calls. `isEnded`
 * makes the ending happen once.
 */
#include "story/DialogueEnd.h"

#include "core/Tags.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "player/CameraFollow.h"
#include "player/EnergyTankWnd.h"
#include "story/DialogueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(DialogueEnd) {
    t.Field("readingTime", &DialogueEnd::readingTime);
    t.Field("onDialogueEnd", &DialogueEnd::onDialogueEnd);
    t.Field("time", &DialogueEnd::time);
    t.Field("shownIndex", &DialogueEnd::shownIndex);
    t.Field("isEnded", &DialogueEnd::isEnded);
}

DialogueWnd* DialogueEnd::LoadedDialogue() {
    const auto& scripts = UIMgr::Instance()->windowScripts;
    auto it = scripts.find(DialogueWnd::StaticType().name);
    return it == scripts.end() ? nullptr : dynamic_cast<DialogueWnd*>(it->second.get());
}

// The window outlives the level: a restarted level must not begin with the last run's page.
void DialogueEnd::Start() {
    if (DialogueWnd* dialogue = LoadedDialogue())
        for (auto& page : dialogue->dialogues)
            if (page) page->SetActive(false);
}

void DialogueEnd::Update() {
    if (isEnded) return;
    DialogueWnd* dialogue = LoadedDialogue();
    if (!dialogue || dialogue->dialogues.empty()) return;
    // Starting from -1, the first index seen always differs and starts the timer.
    if (dialogue->dialogueIndex != shownIndex) {
        shownIndex = dialogue->dialogueIndex;
        time = 0;
    }
    time += Time::unscaledDeltaTime();
    // Time keeps adding up below the summit, so a page read on the way up is passed as soon as the
    // ball arrives.
    if (time < readingTime || !BallAtSummit()) return;
    // The index names the next page: with three pages, 0 to 2 still have one to show, and 3 means
    // the last is already up.
    if (dialogue->dialogueIndex < static_cast<int>(dialogue->dialogues.size()))
        dialogue->ShowDialogue();
    else
        EndDialogue();
}

bool DialogueEnd::BallAtSummit() {
    // The camera follow is looked up until found, then kept.
    if (!follow_)
        if (GameObject* rig = GameObject::FindWithTag(tags::kCameraZone))
            follow_ = rig->GetComponent<CameraFollow>();
    if (!follow_ || !follow_->playerTransform) return false;
    return follow_->playerTransform->position().y >= follow_->ballHighest;
}

// The closing clip follows at once; the dialogue and the energy tanks would cover it.
void DialogueEnd::EndDialogue() {
    // Set before the calls run, so nothing they do can bring Update back to a second ending.
    isEnded = true;
    const auto calls = onDialogueEnd;  // a call may change this component
    for (const ButtonCall& call : calls) call.Invoke(gameObject()->name);
    UIMgr* ui = UIMgr::Instance();
    ui->CloseView<DialogueWnd>();
    ui->CloseView<EnergyTankWnd>();
}

}  // namespace upshot
