#pragma once
// The start window's "故事模式" button: the way into the story. A click plays the start window's
// leave animation; one second of real time later the pause menu opens (its skip button serves
// the clip), the opening clip plays with the music turned down, and the start window goes. The
// clip's end or skip enters Level_1 (VideoMgr's after-action). Start itself is left as it is.
// In a page the story's clips and music may still be downloading: the click then waits for
// them, showing how far they are in the tips line, and leaves once they are here.
// Once the story's closing clip has played (kept in the settings file), the button wears
// "故事完成". A player who has been in the story before chooses first where to go (StoryChoice):
// the leave then ends in that chapter's level, or in the opening clip for a start from the
// beginning.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class StartWnd;
class StoryChoice;

class StoryModeButton : public Component {
    UPSHOT_COMPONENT(StoryModeButton, Component)
public:
    Ref<StartWnd> startWnd;          ///< the window this button sits in (template)
    float time = 0;                  ///< real s since the leave animation began
    bool isPlaying = false;          ///< the leave animation runs
    float animLength = 1;            ///< real s of the leave animation
    bool waitingForContent = false;  ///< clicked while the story's clips and music download
    Ref<GameObject> completeMark;    ///< "故事完成", worn once the closing clip has played
    Ref<StoryChoice> choice;         ///< where a returning player picks the chapter
    int chapter = 0;  ///< where the leave ends: 1..4 that chapter's level, 0 the opening clip

    /// The click handler: starts leaving for the story, or asks where to first (ignored while
    /// Start is leaving).
    void BtnStory();
    /// Leaves for a chapter's level (1..4) or the opening clip (0).
    void LeaveFor(int chapter);

protected:
    void Update() override;

private:
    /// The panel for a returning player, else the leave for the opening clip.
    void ChooseOrLeave();
    void Leave();
    /// Shows where the story's download stands; leaves once it is here.
    void WaitForContent();
    void PlayLeaveAnimation();
    void LockStartButtons();
    void LeaveForOpeningClip();
    void LeaveForChapter();

    void ShowCompleteMark();

    std::string shownTips_;  // the tips line as it was before the download's progress took it
};

}  // namespace upshot
