/*
 * Turns SDL controller events into the game's queued keys and stick positions. Handle is the entry
 * point: an added event opens a pad into pads_, button and axis events look their pad up there and
 * queue input, and a removed event releases what the pad held before closing it. Pads are keyed by
 * SDL's instance id. They share one lastStick_, so the stick the game sees is the one moved last.
 */
#include "app/GamepadInput.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace upshot {
namespace {
constexpr float kDeadZone = 0.25f;  // of the stick's travel: a pad at rest drifts less than this
}  // namespace

GamepadInput::GamepadInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warningf("gamepads: not available ({})", SDL_GetError());
    // Pads already plugged in arrive as added events too, so none is opened twice.
}

GamepadInput::~GamepadInput() {
    // The controllers are closed while the subsystem that owns them is still up.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

KeyCode GamepadInput::KeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
        default: return KeyCode::None;
    }
}

Vector2 GamepadInput::StickFrom(Sint16 x, Sint16 y) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, so it is clamped. The y sign
    // flips because SDL counts down as positive.
    const Vector2 raw{std::max(-1.0f, x / 32767.0f), -std::max(-1.0f, y / 32767.0f)};
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    // Returning here also keeps the divisions by length below away from zero.
    if (length <= kDeadZone) return {0, 0};
    // Half travel along x gives (0.5 - 0.25) / 0.75, about 0.33. A diagonal can be longer than 1,
    // hence the cap; the direction is kept.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    return {raw.x / length * scaled, raw.y / length * scaled};
}

bool GamepadInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        // For an added event SDL's which is a device index; for the other events here it is the
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto it = pads_.find(e.cbutton.which);
            const KeyCode key = KeyOf(e.cbutton.button);
            if (it == pads_.end() || key == KeyCode::None) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Remembered so that Release can send the missing Up if the pad goes away while the
            // button is down.
            it->second.held[key] = down;
            Input::QueueKey(key, down ? KeyAction::Down : KeyAction::Up, InputSource::Gamepad);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            Pad& pad = it->second;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad.x = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad.y = e.caxis.value;
            else
                return true;
            // An event carries one axis only, so the position is built from both stored values.
            const Vector2 at = StickFrom(pad.x, pad.y);
            if (at != lastStick_) Input::QueueStick(lastStick_ = at);
            return true;
        }
        default: return false;
    }
}

void GamepadInput::Open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second added event for an open pad must not open it again and overwrite its handle.
    if (pads_.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warningf("gamepads: cannot open pad {} ({})", deviceIndex, SDL_GetError());
        return;
    }
    pads_[id].controller = controller;
    Log::Infof("gamepads: {} plugged in",
               SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "a pad");
}

void GamepadInput::Close(SDL_JoystickID id) {
    const auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Release looks the pad up in pads_, so it has to run before the erase.
    Release(id);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    Log::Info("gamepads: a pad was unplugged");
}

// An unplugged pad's buttons go up and its stick back to rest, as if the player had let go.
void GamepadInput::Release(SDL_JoystickID id) {
    Pad& pad = pads_.at(id);
    for (auto& [key, down] : pad.held)
        if (down) Input::QueueKey(key, KeyAction::Up, InputSource::Gamepad);
    pad.held.clear();
    if (lastStick_ != Vector2{0, 0}) Input::QueueStick(lastStick_ = {0, 0});
}

void GamepadInput::Rumble(float strength, float seconds) {
    // Both values are clamped before the casts, since a negative float does not fit an unsigned
    // type. A rumble lasts at most 5000 ms.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 5.0f) * 1000);
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad.controller, level, level, ms);
}

}  // namespace upshot
