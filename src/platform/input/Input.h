#pragma once
// Player input as the game reads it: one pointer (mouse, or a finger on a touch screen) in screen
// pixels with the origin at the bottom-left and y up; keys, held or going down or up in this
// frame; and a gamepad, whose buttons count as keys (PadA...) and whose left stick is a direction.
// The window backend and automation feed events in; they take effect at the start of the next
// frame, so a frame sees a consistent state. Typed text (a name being entered) comes the same way,
// and so do messages from outside the game that it shows (a board's answer): whatever changes
// what the game shows or does reaches it as input, so a recording of the input replays it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace upshot {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Return,
    Tab,
    Up,
    Down,
    Left,
    Right,
    // A gamepad's buttons, named as on an Xbox pad (SDL's game controller layout).
    PadA,
    PadB,
    PadStart,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Backspace,
};

/// What happened to a key: a tap goes down for one frame (automation, older recordings); down
/// holds it until its up.
enum class KeyAction { Tap, Down, Up };

/// Cancel ends a press without a release: the system took the touch (a call, the notification
/// shade, a system gesture) or the window lost the focus. Nothing was let go, so nothing fires.
enum class PointerAction { Down, Move, Up, Cancel };

/// Where an input event came from: a person's mouse, finger, keyboard or gamepad, the built-in
/// bot, or automation requests. Recordings keep it, so a board can tell people's runs apart.
enum class InputSource : unsigned char { Mouse, Touch, Keyboard, Gamepad, Bot, Automation };

class Input {
public:
    static Vector3 mousePosition();              ///< pointer position, screen pixels (z = 0)
    static bool GetMouseButton(int button);      ///< held (button 0 only: the one pointer)
    static bool GetMouseButtonDown(int button);  ///< went down in this frame
    static bool GetMouseButtonUp(
        int button);                      ///< went up in this frame (a cancelled press did not)
    static bool GetKeyDown(KeyCode key);  ///< went down in this frame
    static bool GetKeyUp(KeyCode key);    ///< went up in this frame
    static bool GetKey(KeyCode key);      ///< held (or tapped in this frame)
    static bool anyKeyDown();             ///< some key or pad button went down in this frame
    /// The text typed in this frame (UTF-8; the keys that edit it, such as Backspace, are keys).
    static const std::string& inputString();
    /// Whether the game takes typed text now (a field being edited): the backends feed text only
    /// then.
    static void SetTextWanted(bool wanted);
    static bool textWanted();  ///< whether typed text is taken now (SetTextWanted)
    /// A message from outside the game that reached it in this frame: a channel name and a text.
    struct Message {
        std::string channel;
        std::string text;
    };
    /// This frame's messages, in the order they came.
    static const std::vector<Message>& Messages();
    /// What the player played with last: Mouse, Touch, Keyboard or Gamepad (Mouse until a
    /// person's first press). The hints speak of those hands.
    static InputSource hands();
    /// The gamepad's left stick: -1..1 on each axis, y up, zero when at rest or no pad is there.
    static Vector2 stick();

    /// The screen the game sees, pixels: the play area of the output (Screen::size()).
    static Vector2 screenSize();
    /// The whole output, pixels (Screen::SetOutputSize): the window's logical screen or the
    /// picture.
    static void SetScreenSize(Vector2 pixels);

    // Feeding, by the window backend and automation.
    /// A pointer event at `screenPixels` (bottom-left origin, y up), for the next frame.
    static void QueuePointer(PointerAction action, Vector2 screenPixels,
                             InputSource source = InputSource::Mouse);
    /// A key (or pad button) going down, up or tapped, for the next frame.
    static void QueueKey(KeyCode key, KeyAction action = KeyAction::Tap,
                         InputSource source = InputSource::Keyboard);
    /// The stick's new position (it stays there until the next).
    static void QueueStick(Vector2 position, InputSource source = InputSource::Gamepad);
    /// Text typed (the system's text input, after its keyboard layout and input method).
    static void QueueText(std::string utf8, InputSource source = InputSource::Keyboard);
    /// A message for the game (a board's answer); at most kMaxMessageBytes of text.
    static void QueueMessage(std::string channel, std::string text);
    static constexpr size_t kMaxMessageBytes = 64 * 1024;
    /// Drops the events waiting for the next frame (a replay that asks the bot what it would
    /// have done, before handing the game the recorded events instead).
    static void ClearQueued();
    /// "A".."Z", "Space", "Escape", "Return", "Tab", "Up".., "PadA".. → the key; KeyCode::None when
    /// unknown.
    static KeyCode KeyFromName(std::string_view name);
    static const char* KeyName(KeyCode key);  ///< the key's name as KeyFromName reads it
    /// "down", "move", "up", "cancel": the actions' names in recordings and automation requests.
    static const char* PointerActionName(PointerAction action);
    static std::optional<PointerAction> PointerActionFromName(
        std::string_view name);  ///< none when unknown

    /// The events waiting for the next frame, in the order they came (a recorder reads them
    /// just before the frame starts).
    struct PointerEvent;
    struct KeyEvent {
        KeyCode key;
        KeyAction action;
        InputSource source;
    };
    struct StickEvent {
        Vector2 at;
        InputSource source;
    };
    static const std::vector<PointerEvent>&
    QueuedPointerEvents();                                ///< pointer events, screen pixels
    static const std::vector<KeyEvent>& QueuedKeys();     ///< key and pad button events
    static const std::vector<StickEvent>& QueuedStick();  ///< stick positions, -1..1 each axis
    struct TextEvent {
        std::string text;
        InputSource source;
    };
    static const std::vector<TextEvent>& QueuedText();    ///< typed text, UTF-8
    static const std::vector<Message>& QueuedMessages();  ///< messages from outside the game

    /// Start of a frame: the queued events become this frame's state.
    static void BeginFrame();
    static void Reset();  ///< nothing held, queued or typed (tests, a new world)

    /// The presses, releases and cancels of this frame, in order (the pointer dispatcher reads
    /// them).
    struct PointerEvent {
        PointerAction action;
        Vector2 position;
        InputSource source = InputSource::Mouse;
    };
    static const std::vector<PointerEvent>& FramePointerEvents();
};

}  // namespace upshot
