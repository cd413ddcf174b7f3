#pragma once
// The story's part in a level's course, on the kept-alive game tree: the last level opens its
// dialogue with its camera and turns a page at every glide; the first three show their tutorial
// page (and put the pause menu and the beginner hint away) when the ball first reaches their end
// height.
#include "platform/scene/Component.h"

namespace upshot {

class StoryCourse : public Component {
    UPSHOT_COMPONENT(StoryCourse, Component)
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenDialogue();
    void TurnDialoguePage();
    void ShowTutorialPage();
};

}  // namespace upshot
