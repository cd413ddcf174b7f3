#pragma once
// The running app as game code sees it: quitting, and whether the window has the focus.
#include <functional>
#include <vector>

namespace upshot {

class Application {
public:
    /// Asks the app to end after the current frame (the runners check it).
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    /// The host reports focus changes here; listeners (the game's host pause) are told at once.
    static void SetFocused(bool focused);
    static bool isFocused();
    /// Called with the new focus state; returns an id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);
};

}  // namespace upshot
