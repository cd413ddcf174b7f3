/*
 * Shows the dialogue one page at a time: each call hides all the pages, shows the one at
 * dialogueIndex and moves the index on.
 */
#include "story/DialogueWnd.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(DialogueWnd) {
    t.Field("dialogues", &DialogueWnd::dialogues);
    t.Field("dialogueIndex", &DialogueWnd::dialogueIndex);
    t.Method("ShowDialogue", &DialogueWnd::ShowDialogue);
}

void DialogueWnd::ShowDialogue() {
    if (dialogueIndex < 0 || dialogueIndex >= static_cast<int>(dialogues.size())) return;
    for (auto& page : dialogues)
        if (page) page->SetActive(false);
    GameObject* page = dialogues[static_cast<size_t>(dialogueIndex)].get();
    if (page) {
        page->SetActive(true);
        if (auto* animator = page->GetComponent<Animator>()) animator->SetTrigger("Dialogue");
    }
    // An empty page slot still counts, so the index reaches the number of pages, which DialogueEnd
    // takes as the end.
    ++dialogueIndex;
}

}  // namespace upshot
