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
    /// True after Quit, or once SIGTERM, SIGINT or SIGHUP arrived (EndOnSignals).
    static bool quitRequested();
    static void ResetQuit();

    /// From now on SIGTERM, SIGINT and SIGHUP end the run as a clean exit would: the runners
    /// finish the frame, write what they write at the end and clean up, and main exits with
    /// 128 + the signal (exitCodeFor). A second such signal ends the process at once. A blocking
    /// read of standard input returns when the signal arrives (no SA_RESTART).
    static void EndOnSignals();
    /// The signal that ended the run, or 0.
    static int exitSignal();
    /// `status`, or 128 + the signal when one ended the run.
    static int exitCodeFor(int status);

    /// The host reports focus changes here; listeners (the game's host pause) are told at once.
    static void SetFocused(bool focused);
    static bool isFocused();
    /// Called with the new focus state; returns an id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);

    /// Full screen wanted (the window runner follows it at the next frame; headless ignores it).
    static void SetFullscreen(bool fullscreen);
    static bool isFullscreen();

    /// Whether the game shows its ways to quit (the start window's and the game over's buttons):
    /// where the app can quit (MainLoop::CanQuit) unless a replay shows a run made elsewhere. The
    /// buttons are part of the game's state, so a page's run replays on the desktop without them.
    static void SetQuitOffered(bool offered);
    static bool quitOffered();

    /// The debug keys (T, Y, Space) act only when the player asked for them with --debug.
    static void SetDebugKeys(bool enabled);
    static bool debugKeys();

    /// A message for the player that the start window shows when it is next on screen: a text of
    /// the game's (a pattern with {0}, {1}... in the game's own language, translated when shown)
    /// and its arguments. Whoever posts one also writes its line to the log.
    struct Notice {
        std::string pattern;
        std::vector<std::string> arguments;
    };
    static void PostNotice(Notice notice);
    /// The latest notice not yet shown, which it clears.
    static std::optional<Notice> TakeNotice();

    /// Rumbles the player's gamepads at `strength` (0..1) for `seconds`, where they have a motor,
    /// and vibrates the phone in the page (nothing headless, without a pad or a phone).
    static void Rumble(float strength, float seconds);
    /// How the host rumbles its pads and phone (the window's event pump); nullptr for none.
    static void SetRumbler(std::function<void(float strength, float seconds)> rumbler);

    /// Asks the host to keep the picture still for `realSeconds` of real time and to run no
    /// frame of the game meanwhile (a break's hit-stop): the game's frames, and so its rules and
    /// recordings, are the same with or without it. A request during a hold may lengthen it. A
    /// headless host, where no one watches, plays on.
    static void HoldPicture(float realSeconds);
    /// The hold asked for since the last call, 0 for none, which it clears (the window's runner).
    static float TakeHeldPicture();

    /// Asks the host to play the recorded run in `file` once the current frame is over (the
    /// game's own session ends for it).
    static void RequestReplay(std::string file);
    /// The pending request, if any, which it clears (the host asks after each frame).
    static std::optional<std::string> TakeReplayRequest();
};

}  // namespace upshot
