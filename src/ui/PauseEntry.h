#pragma once
// Entry points from outside the menus: the host pauses and resumes the game through these, and
// the template of the floating points text lives here.
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"

namespace upshot {

class PauseEntry : public Component {
    UPSHOT_COMPONENT(PauseEntry, Component)
public:
    Ref<GameObject> deadUI;         ///< the game-over screen
    Ref<GameObject> rateUI;         ///< a panel that Continue hides
    Ref<RichText> HitIncPointText;  ///< template of the "+{0}" popup

    /// Pauses through the menu's pause button, unless the run failed or the game is over.
    void Pause();
    /// Resumes through the menu's continue button when it is shown, and hides rateUI.
    void Continue();
    /// The pause menu if it has been opened, else nullptr (no error line).
    static class PauseAndContinueWnd* Menu();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRunFailed() { runFailed_ = true; }
    bool runFailed_ = false;  ///< the endless run is over: no pause, no resume
};

}  // namespace upshot
