#pragma once
// The window's SDL events as the game's input: one pointer, keys, gamepads (GamepadInput), focus
// and size changes.
// The pointer is the mouse, or on a touch screen the first finger down: until it lifts, other
// fingers are ignored, and so are the mouse events SDL makes up from touches. A press the player
// never let go of (the window lost the focus, or the system took the touch) is cancelled, not
// released.
#include <SDL.h>

#include <optional>

#include "app/GamepadInput.h"
#include "platform/input/Input.h"

namespace upshot {

class Graphics;

class SdlEventPump {
public:
    /// Sets up the screen size for the window at once.
    SdlEventPump(SDL_Window* window, Graphics& graphics);

    ~SdlEventPump();

    /// Handles every event waiting.
    void Pump();
    /// Seconds since the player last moved, pressed or let go of anything (mouse, finger, key,
    /// pad).
    double SecondsSinceInput() const;

    /// The system took this touch (the browser's touchcancel, which SDL reports as a lift): its
    /// lift that follows cancels the press instead of releasing it. Safe from any event handler.
    static void PostTouchCancelled(SDL_FingerID finger);
    /// The window got or lost the focus as far as the game is concerned (a page covering it).
    static void PostFocus(bool focused);

private:
    void UpdateScreenSize();
    void OnMouseButton(const SDL_MouseButtonEvent& e, bool down);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void OnKey(const SDL_KeyboardEvent& e);
    void OnWindow(const SDL_WindowEvent& e);
    void OnTouchCancelled(SDL_FingerID finger);
    /// Ends the held press, if any, without a release.
    void CancelPress();

    SDL_Window* window_;
    Graphics& graphics_;
    std::optional<SDL_FingerID> finger_;  ///< the finger that aims, while it is down
    bool mouseHeld_ = false;              ///< the left button is down on the play area
    Uint64 lastInput_ = 0;                ///< SDL_GetTicks64 at the player's last input
    GamepadInput pads_;
};

}  // namespace upshot
