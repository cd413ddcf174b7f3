#pragma once
// Ends the last story level's dialogue. The pages advance one per camera glide; when the ball
// reaches the summit before the pages have run out, the guide goes on by itself, one page per
// reading pause. Once the last page has been read (a pause of real time) and the ball is at the
// summit, the scene's end-of-dialogue calls run, once: Level_4 calls
// ClosingClipTrigger.ArmClosingClip there. Waiting for the summit keeps the launch control on until
// the ball is where the closing clip starts, so the player can never be left below the top without
// launches.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ButtonCall.h"

namespace upshot {

class DialogueWnd;
class CameraFollow;

class DialogueEnd : public Component {
    UPSHOT_COMPONENT(DialogueEnd, Component)
public:
    float readingTime = 3;                  ///< real s each page stays before it counts as read
    std::vector<ButtonCall> onDialogueEnd;  ///< run once when the dialogue has ended (scene)
    float time = 0;                         ///< real s the current page has been showing
    int shownIndex = -1;                    ///< the dialogue window's page index last seen
    bool isEnded = false;                   ///< the end-of-dialogue calls have run

protected:
    void Start() override;
    void Update() override;

private:
    /// The loaded dialogue window, or nullptr before the camera follow has opened it.
    static DialogueWnd* LoadedDialogue();
    bool BallAtSummit();
    void EndDialogue();

    Ref<CameraFollow> follow_;
};

}  // namespace upshot
