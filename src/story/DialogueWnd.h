#pragma once
// The character dialogue of the last story level: one page per camera glide.
#include <vector>

#include "platform/scene/GameObject.h"
#include "ui/BaseWnd.h"

namespace upshot {

class DialogueWnd : public BaseWnd {
    UPSHOT_COMPONENT(DialogueWnd, BaseWnd)
public:
    std::vector<Ref<GameObject>> dialogues;  ///< the pages in order (template)
    int dialogueIndex = 0;                   ///< the page to show next

    void OnShow(const WndParams& parameters) override { dialogueIndex = 0; }
    /// Shows the next page; once they run out, the last one shown stays.
    void ShowDialogue();
};

}  // namespace upshot
