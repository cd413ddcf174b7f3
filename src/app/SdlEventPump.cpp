#include "app/SdlEventPump.h"

#include <algorithm>

#include "app/GameHost.h"
#include "app/PageHooks.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Application.h"

namespace upshot {
namespace {

KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        default: return KeyCode::None;
    }
}

/// A pointer event at logical coordinates (top-left origin) in the play area's pixels. A press in
/// a side bar is no press on the game; a drag that leaves the area goes on, and its release still
/// counts.
void QueuePointer(PointerAction action, float x, float y, InputSource source = InputSource::Mouse) {
    const Vector2 output{x, Screen::outputSize().y - y};
    if (action == PointerAction::Down && !Screen::InArea(output)) return;
    Input::QueuePointer(action, Screen::OutputToArea(output), source);
}

/// Something the player did: a window's own events (focus, size) and the system's are not.
bool IsPlayersInput(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return true;
        default: return false;
    }
}

/// F11 and Alt+Enter, as in most desktop games; the choice is kept for the next start.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 ||
           ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}
void ToggleFullscreen() {
    const bool on = !Application::isFullscreen();
    Application::SetFullscreen(on);
    Settings::Current().fullscreen = on;
    Settings::Save();
}

/// The event type of PostTouchCancelled, registered with SDL on first use.
Uint32 TouchCancelledEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

}  // namespace

void SdlEventPump::PostTouchCancelled(SDL_FingerID finger) {
    SDL_Event e{};
    e.type = TouchCancelledEvent();
    e.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(finger));
    SDL_PushEvent(&e);
}

void SdlEventPump::PostFocus(bool focused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

SdlEventPump::SdlEventPump(SDL_Window* window, Graphics& graphics)
    : window_(window), graphics_(graphics) {
    UpdateScreenSize();
    Application::SetRumbler([this](float strength, float seconds) {
        pads_.Rumble(strength, seconds);
        VibrateDevice(seconds);
    });
}

SdlEventPump::~SdlEventPump() { Application::SetRumbler(nullptr); }

// The game sees a logical screen with the window's aspect and a play area 1080 pixels wide
// (GameHost::FitScreen); SDL scales that logical screen to the window (and mouse events back to
// it).
void SdlEventPump::UpdateScreenSize() {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2 size = GameHost::FitScreen(
        {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))});
    graphics_.SetLogicalSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void SdlEventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (IsPlayersInput(e.type)) lastInput_ = SDL_GetTicks64();
        if (pads_.Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_MOUSEBUTTONDOWN: OnMouseButton(e.button, true); break;
            case SDL_MOUSEBUTTONUP: OnMouseButton(e.button, false); break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    QueuePointer(PointerAction::Move, static_cast<float>(e.motion.x),
                                 static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(e.tfinger); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: OnKey(e.key); break;
            // Text only while the game takes some (a name being typed), so play records no letters.
            case SDL_TEXTINPUT:
                if (Input::textWanted()) Input::QueueText(e.text.text);
                break;
            case SDL_WINDOWEVENT: OnWindow(e.window); break;
            // The window's pixels are gone with the device's: the next frame draws them again.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: graphics_.Redraw(); break;
            default:
                if (e.type == TouchCancelledEvent())
                    OnTouchCancelled(
                        static_cast<SDL_FingerID>(reinterpret_cast<intptr_t>(e.user.data1)));
                break;
        }
    }
}

double SdlEventPump::SecondsSinceInput() const {
    return static_cast<double>(SDL_GetTicks64() - lastInput_) / 1000.0;
}

void SdlEventPump::OnMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // Touches come as fingers; the copies SDL makes of them as mouse clicks would press twice.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    if (!down && !mouseHeld_) return;  // the press was cancelled when the focus went
    mouseHeld_ = down;
    QueuePointer(down ? PointerAction::Down : PointerAction::Up, static_cast<float>(e.x),
                 static_cast<float>(e.y));
}

void SdlEventPump::OnFinger(const SDL_TouchFingerEvent& e) {
    if (e.type == SDL_FINGERDOWN) {
        if (finger_) return;  // a second finger while one aims
        finger_ = e.fingerId;
    } else if (!finger_ || *finger_ != e.fingerId) {
        return;
    }
    // Finger positions are fractions of the window, which the logical output covers whole.
    const Vector2 output = Screen::outputSize();
    const float x = e.x * output.x, y = e.y * output.y;
    if (e.type == SDL_FINGERDOWN) {
        QueuePointer(PointerAction::Down, x, y, InputSource::Touch);
    } else if (e.type == SDL_FINGERMOTION) {
        QueuePointer(PointerAction::Move, x, y, InputSource::Touch);
    } else {
        QueuePointer(PointerAction::Up, x, y, InputSource::Touch);
        finger_.reset();
    }
}

void SdlEventPump::OnKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    const bool down = e.type == SDL_KEYDOWN;
    if (IsFullscreenToggle(e)) {
        if (down) ToggleFullscreen();
        return;
    }
    Input::QueueKey(KeyOf(e.keysym.sym), down ? KeyAction::Down : KeyAction::Up);
}

void SdlEventPump::OnTouchCancelled(SDL_FingerID finger) {
    if (finger_ && *finger_ == finger) CancelPress();  // a second finger's cancel changes nothing
}

void SdlEventPump::CancelPress() {
    if (!finger_ && !mouseHeld_) return;
    finger_.reset();
    mouseHeld_ = false;
    Input::QueuePointer(PointerAction::Cancel, Input::mousePosition().xy());
}

void SdlEventPump::OnWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        // A hidden window (a minimised one, a browser tab in the background) counts as unfocused.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            CancelPress();
            Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: Application::SetFocused(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        // Uncovered or shown again: a window that kept its picture may have lost its pixels.
        case SDL_WINDOWEVENT_EXPOSED: graphics_.Redraw(); break;
        default: break;
    }
}

}  // namespace upshot
