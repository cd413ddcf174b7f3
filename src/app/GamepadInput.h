#pragma once
// Gamepads through SDL's game controller API (on the desktop and, through SDL, the browser's
// Gamepad API in the page): every pad plugged in is opened, its buttons become the game's pad
// keys (A, B, Start, the d-pad) and its left stick the game's stick, outside a small dead zone.
// Unplugging a pad lets go of whatever it held, so nothing stays pressed; a rumble asked for
// by the game goes to every pad that has a motor.
#include <SDL.h>

#include <map>

#include "platform/input/Input.h"

namespace upshot {

class GamepadInput {
public:
    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Handles `e` when it is a game controller's event; false when it is not one.
    bool Handle(const SDL_Event& e);
    /// Rumbles every open pad at `strength` (0..1) for `seconds`; pads without a motor ignore it.
    void Rumble(float strength, float seconds);

    /// The stick's position for SDL's axis values (-32768..32767, y down): -1..1, y up, zero
    /// inside the dead zone, and the range past it stretched so the edge of the zone reads 0.
    static Vector2 StickFrom(Sint16 x, Sint16 y);
    /// The game's key for a controller button; KeyCode::None for the buttons the game leaves alone.
    static KeyCode KeyOf(Uint8 button);

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void Release(SDL_JoystickID id);

    struct Pad {
        SDL_GameController* controller = nullptr;
        Sint16 x = 0, y = 0;
        std::map<KeyCode, bool> held;
    };
    std::map<SDL_JoystickID, Pad> pads_;
    Vector2 lastStick_{0,
                       0};  ///< the stick as last queued, so a pad's jitter at rest queues nothing
};

}  // namespace upshot
