#pragma once
// The first screen: background, tips line (where a message for the player shows, too) and its
// buttons. Start plays a one-second leave animation and then takes the player into endless mode;
// the daily run does the same on the day's seed; the third button quits the app, the fourth opens
// the settings panel, the sixth the board screen.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseWnd.h"

namespace upshot {

class Animator;

class StartWnd : public BaseWnd {
    UPSHOT_COMPONENT(StartWnd, BaseWnd)
public:
    Ref<Image> BG;                     ///< the background
    Ref<Animator> BGanimator;          ///< the background's controller, with the state "Disappear"
    std::vector<Ref<Button>> buttons;  ///< 0 Start, 1 the daily run, 2 Quit, 3 Settings, 4 replay
                                       ///< of the best run, 5 the board
    float time = 0;                    ///< real seconds since the leave animation began
    bool isPlaying = false;            ///< the leave animation runs
    float animLength = 1;              ///< s
    Ref<Text> tipsText;                ///< faded out on Start
    Ref<GameObject> credits;           ///< the card that ends the story, over the whole window
    float creditsTime = 0;             ///< real seconds the credits card has been up
    float creditsLength = 8;           ///< real s before the credits card goes by itself

    void Init() override;
    void OnClick(int index);
    void BtnStart();
    /// Endless mode on the day's seed, measured against the day's best.
    void BtnDaily();
    void BtnQuit();
    void BtnSettings();
    /// The board screen: the day's board first.
    void BtnBoard();
    /// Plays the best endless run back ("BestRun.jsonl" beside the save); its button shows only
    /// when there is one.
    void BtnReplayBest();
    void ReloadStartWnd();
    /// The credits card, once the story's closing clip has played; a tap or its time closes it.
    void ShowCredits();
    void BtnCloseCredits();

protected:
    void Update() override;

private:
    /// A message the game posted for the player (Application::PostNotice), in the tips line.
    void ShowNotice();
    /// The leave animation, then endless mode (Update).
    void Leave();
    /// The tips line says so when nothing can be kept in the data folder.
    void WarnWhenNothingIsKept();
};

}  // namespace upshot
