#pragma once
// The tutorial text window: at each of the first three story levels' end height the current page
// shows; after 2 s of reading (real time) the next press moves the game to the next level.
#include <vector>

#include "platform/scene/GameObject.h"
#include "ui/BaseWnd.h"

namespace upshot {

class TextWnd : public BaseWnd {
    UPSHOT_COMPONENT(TextWnd, BaseWnd)
public:
    std::vector<Ref<GameObject>> texts;  ///< the pages in story order (template)
    int textIndex = 0;                   ///< the page to show next
    bool isStart = false;                ///< a page is showing and its reading time runs
    float time = 0;                      ///< reading-time accumulator, real seconds
    float endTime = 2;                   ///< reading time before waiting for a press

    void Init() override;
    void ShowText();

protected:
    void Update() override;

private:
    /// Waits for the player's next press, then moves the story on to the next level.
    Routine WaitForPress();
    /// Whether the player holds a press now (false while the level has no controls).
    static bool IsPressing();
};

}  // namespace upshot
