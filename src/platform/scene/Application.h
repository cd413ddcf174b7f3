#pragma once
// The running app as game code sees it: quitting, whether the window has the focus and is full
// screen, whether the debug keys are on, and asking the host to play a recorded run.
#include <functional>
#include <optional>
#include <string>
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

    /// Full screen wanted (the window runner follows it at the next frame; headless ignores it).
    static void SetFullscreen(bool fullscreen);
    static bool isFullscreen();

    /// The debug keys (T, Y, Space) act only when the player asked for them with --debug.
    static void SetDebugKeys(bool enabled);
    static bool debugKeys();

    /// Asks the host to play the recorded run in `file` once the current frame is over (the
    /// game's own session ends for it).
    static void RequestReplay(std::string file);
    /// The pending request, if any, which it clears (the host asks after each frame).
    static std::optional<std::string> TakeReplayRequest();
};

}  // namespace upshot
