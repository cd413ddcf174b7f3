#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {

KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key == SDLK_SPACE) return KeyCode::Space;
    if (key == SDLK_ESCAPE) return KeyCode::Escape;
    return KeyCode::None;
}

// The game sees a logical screen with the window's aspect and a play area 1080 pixels wide
// (GameHost::FitScreen); SDL scales that logical screen to the window (and mouse events back to it).
void UpdateScreenSize(SDL_Window* window, Graphics& graphics) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const Vector2 size = GameHost::FitScreen({static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))});
    graphics.SetLogicalSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

/// Event coordinates (logical, top-left origin) → output pixels (bottom-left origin, y up).
Vector2 ToOutput(int x, int y) { return {static_cast<float>(x), Screen::outputSize().y - static_cast<float>(y)}; }

/// A pointer event in the play area's pixels. A press in a side bar is no press on the game; a
/// drag that leaves the area goes on, and its release still counts.
void QueuePointer(PointerAction action, int x, int y) {
    const Vector2 output = ToOutput(x, y);
    if (action == PointerAction::Down && !Screen::InArea(output)) return;
    Input::QueuePointer(action, Screen::OutputToArea(output));
}

/// F11 and Alt+Enter, as in most desktop games; the choice is kept for the next start.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}
void ToggleFullscreen() {
    const bool on = !Application::isFullscreen();
    Application::SetFullscreen(on);
    Settings::Current().fullscreen = on;
    Settings::Save();
}

/// Follows Application::isFullscreen(), which the toggle keys and the settings panel change.
void FollowFullscreen(SDL_Window* window) {
    const bool now = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (now == Application::isFullscreen()) return;
    if (SDL_SetWindowFullscreen(window, Application::isFullscreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("cannot switch full screen: {}", SDL_GetError());
        Application::SetFullscreen(now);
    }
}

/// The window as it is drawn, for checking a desktop's own drawing (fonts, scaling) by eye.
int TakeScreenshot(RenderSystem& renderer, const std::string& file) {
    if (!renderer.SaveScreenshot(file)) {
        std::fprintf(stderr, "upshot: cannot write the screenshot %s\n", file.c_str());
        return 1;
    }
    std::printf("upshot: wrote %s after %ld frames in a window\n", file.c_str(), Time::frameCount());
    return 0;
}

void PumpEvents(SDL_Window* window, Graphics& graphics) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            // Touches arrive as mouse events too (SDL's default), so one pointer serves both.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    QueuePointer(PointerAction::Down, e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    QueuePointer(PointerAction::Up, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION: QueuePointer(PointerAction::Move, e.motion.x, e.motion.y); break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (IsFullscreenToggle(e.key)) ToggleFullscreen();
                else Input::QueueKey(KeyOf(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize(window, graphics);
                break;
            default: break;
        }
    }
}

}  // namespace

namespace {
/// A video driver that shows nothing on a screen (SDL falls back to these without a display).
bool IsInvisibleDriver(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}
}  // namespace

int RunWindow(const LaunchOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1 ||
        IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "upshot: there is no display to open a window on (try --headless)\n");
        SDL_Quit();
        return 3;
    }
    const int width = options.width ? options.width : 540;
    const int height = options.height ? options.height : 960;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The window opens at its size; FollowFullscreen then applies --fullscreen or the kept setting.
    SDL_Window* window = SDL_CreateWindow("Upshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "upshot: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 3;
    }
    MixerAudioDevice::InstallOrFallBack();
    int status = 0;
    {
        LaunchOptions windowed = options;
        windowed.width = width;
        windowed.height = height;
        GameHost host(windowed);
        RenderSystem& renderer = host.world().Service<RenderSystem>();
        renderer.UseGraphics(Graphics::CreateForWindow(window));
        UpdateScreenSize(window, renderer.graphics());
        if (!host.Start()) status = 1;
        RealClock clock;
        std::unique_ptr<AutoplayBot> bot;
        if (options.autoplaySeconds) bot = std::make_unique<AutoplayBot>(host.world());
        while (status == 0 && !Application::quitRequested()) {
            FollowFullscreen(window);
            PumpEvents(window, renderer.graphics());
            if (bot) {
                if (Time::unscaledTime() > *options.autoplaySeconds) break;
                bot->Tick();
            }
            host.Frame(clock.NextFrame());
            if (!options.screenshot.empty() && Time::frameCount() >= options.frames) {
                status = TakeScreenshot(renderer, options.screenshot);
                break;
            }
        }
        if (bot) {
            bot->Finish();
            std::fputs(bot->Report(Log::ErrorCount()).c_str(), stdout);
        }
    }
    AudioDevice::Shutdown();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace upshot
