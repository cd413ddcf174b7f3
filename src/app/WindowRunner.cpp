#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/BoardViewer.h"
#include "app/FrameCosts.h"
#include "app/GameHost.h"
#include "app/PageHooks.h"
#include "app/SdlEventPump.h"
#include "app/WindowPlacement.h"
#include "app/WindowReplay.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/Clock.h"
#include "platform/scene/MainLoop.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {

/// How long after the player's last input frames that move only small things may slow down.
constexpr double kAmbientAfterSeconds = 1.0;

/// A video driver that shows nothing on a screen (SDL falls back to these without a display).
bool IsInvisibleDriver(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

/// Follows Application::isFullscreen(), which the toggle keys and the settings panel change; a
/// switch that fails (a kept full screen on a display that cannot have it) leaves a window.
void FollowFullscreen(SDL_Window* window) {
    const bool now = WindowPlacement::IsFullscreen(window);
    if (now == Application::isFullscreen()) return;
    if (!WindowPlacement::SetFullscreen(window, Application::isFullscreen()))
        Application::SetFullscreen(now);
}

/// The window as it is drawn, for checking a desktop's own drawing (fonts, scaling) by eye.
int TakeScreenshot(RenderSystem& renderer, const std::string& file) {
    if (!renderer.SaveScreenshot(file)) {
        std::fprintf(stderr, "upshot: cannot write the screenshot %s\n", file.c_str());
        return 1;
    }
    std::printf("upshot: wrote %s after %ld frames in a window\n", file.c_str(),
                Time::frameCount());
    return 0;
}

/// The display's refresh rate, frames a second (60 when the display does not say).
int DisplayRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

/// The session's options with the data folder settled and the window's size.
LaunchOptions Windowed(const LaunchOptions& options, const SDL_Rect& place) {
    LaunchOptions windowed = options;
    windowed.dataDir = GameHost::DataFolderFor(options);
    windowed.width = place.w;
    windowed.height = place.h;
    return windowed;
}

/// The window as it was left, kept for the next start (a full screen keeps the window under it).
void KeepPlace(SDL_Window* window) {
    if (WindowPlacement::IsFullscreen(window)) return;
    const WindowPlace place = WindowPlacement::PlaceOf(window);
    if (place == Settings::Current().window) return;
    Settings::Current().window = place;
    Settings::Save();
}

/// Everything one windowed run needs between its frames. The main loop owns it: in a page the
/// loop outlives the function that started it.
class WindowRun {
public:
    WindowRun(SDL_Window* window, const LaunchOptions& options)
        : window_(window),
          options_(options),
          host_(options),
          renderer_(host_.world().Service<RenderSystem>()),
          clock_(!MainLoop::HostPaces(), DisplayRate(window)) {
        renderer_.UseGraphics(Graphics::CreateForWindow(window));
        events_ = std::make_unique<SdlEventPump>(window, renderer_.graphics());
        if (!host_.Start()) status_ = 1;
        if (options.autoplaySeconds) bot_ = std::make_unique<AutoplayBot>(host_.world());
        OpenToPage(host_, costs_);
    }
    ~WindowRun() { ClosePage(); }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    /// One frame; false once the run is over.
    bool Frame() {
        if (status_ != 0 || Application::quitRequested()) return false;
        if (!PageSwitchesFullscreen()) FollowFullscreen(window_);
        events_->Pump();
        // Nothing new on the screen, or the game paused: no faster than the display shows frames.
        clock_.SetCalm(!renderer_.pictureChanged() || Time::timeScale() == 0 || held_ > 0);
        // Only small things moving on a screen nobody touches: slower still. A second after the
        // last input, so the game answers the player's own moves at the full rate.
        clock_.SetAmbient(renderer_.pictureChangedInParts() &&
                          events_->SecondsSinceInput() >= kAmbientAfterSeconds);
        const float seconds = clock_.NextFrame();
        // A break's hit-stop: the picture stays and the game runs no frame, so the wall time it
        // takes is no game time at all; the input meanwhile waits in the queue for the next frame.
        held_ = std::max(held_, Application::TakeHeldPicture());
        if (held_ > 0) {
            held_ -= seconds;
            return true;
        }
        held_ = 0;
        if (bot_) {
            if (Time::unscaledTime() > *options_.autoplaySeconds) return false;
            bot_->Tick();
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        host_.Frame(seconds);
        costs_.Add(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                   static_cast<double>(SDL_GetPerformanceFrequency()));
        if (!options_.screenshot.empty() && Time::frameCount() >= options_.frames) {
            status_ = TakeScreenshot(renderer_, options_.screenshot);
            return false;
        }
        // The start window's replay button: this session ends for the replay.
        if (auto request = Application::TakeReplayRequest()) {
            replayRequest_ = *request;
            return false;
        }
        return true;
    }

    /// The recorded run the game asked to see, when that ended the session.
    const std::string& replayRequest() const { return replayRequest_; }

    int Finish() {
        if (bot_) {
            bot_->Finish();
            std::fputs(bot_->Report(Log::ErrorCount()).c_str(), stdout);
        }
        return host_.Finish() ? status_ : 1;
    }

private:
    SDL_Window* window_;
    LaunchOptions options_;
    GameHost host_;
    RenderSystem& renderer_;
    RealClock clock_;
    FrameCosts costs_;
    std::unique_ptr<SdlEventPump> events_;
    std::unique_ptr<AutoplayBot> bot_;
    std::string replayRequest_;
    float held_ = 0;  ///< real s the picture still stands still for a hit-stop
    int status_ = 0;
};

/// What the window shows, one frame at a time: sessions of the game and, between them, the
/// replays the start window asks for (a session ends for its replay, and after the replay a
/// fresh one begins). With --replay, only that replay.
class WindowShow {
public:
    WindowShow(SDL_Window* window, const LaunchOptions& options)
        : window_(window), options_(options) {
        if (!options_.replay.empty()) {
            replay_ = WindowReplay::Start(window_, options_, options_.replay, false);
            onlyReplay_ = true;
            if (!replay_) status_ = 1;
        } else {
            run_ = NewSession();
        }
    }

    /// One frame; false once the window has nothing more to show.
    bool Frame() {
        if (replay_) return ReplayFrame();
        return run_ && SessionFrame();
    }

    int status() const { return status_; }

private:
    bool SessionFrame() {
        if (run_->Frame()) return true;
        status_ = run_->Finish();
        const std::string replay = run_->replayRequest();
        run_.reset();
        if (status_ != 0 || replay.empty() || Application::quitRequested()) return false;
        options_.dataDir = Storage::PersistentDataPath();  // the first session settled it
        options_.record
            .clear();  // a recording asked for on the command line was the first session's
        LaunchOptions players = options_;
        // The player watches the window, not a terminal. In the page those lines go to the
        // browser's console, which only a developer opens; the browser test reads a replay's
        // verdict and final state there.
#ifndef __EMSCRIPTEN__
        players.runLines = false;
#endif
        std::string error;
        replay_ = WindowReplay::Start(window_, players, replay, true, &error,
                                      BoardViewer::Instance().CaptionFor(replay));
        if (!replay_) {
            // Back to a fresh session, whose start window tells the player why.
            Application::PostNotice({"最佳回放无法播放：{0}", {error}});
            run_ = NewSession();
        }
        return true;
    }

    bool ReplayFrame() {
        if (replay_->Frame()) return true;
        if (onlyReplay_) status_ = replay_->matched() ? 0 : 1;
        replay_.reset();
        if (onlyReplay_ || Application::quitRequested()) return false;
        run_ = NewSession();
        return true;
    }

    /// A session of the game on a course of its own, unless --seed fixed one.
    std::unique_ptr<WindowRun> NewSession() {
        LaunchOptions session = options_;
        Application::TakeReplayRequest();  // one the playback's own game made is not this session's
        if (!session.seed) session.seed = Random::FreshSeed();
        Log::Infof("This session's seed: {}", *session.seed);
        return std::make_unique<WindowRun>(window_, session);
    }

    SDL_Window* window_;
    LaunchOptions options_;
    std::unique_ptr<WindowRun> run_;
    std::unique_ptr<WindowReplay> replay_;
    bool onlyReplay_ = false;
    int status_ = 0;
};

}  // namespace

int RunWindow(const LaunchOptions& options) {
    // SIGTERM and SIGINT end the window as the game's own handlers say (Application::EndOnSignals):
    // SDL must not turn them into a quit event of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1 ||
        IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "upshot: there is no display to open a window on (try --headless)\n");
        SDL_Quit();
        return 3;
    }
    // The kept settings say where the window was left.
    Storage::SetPersistentDataPath(GameHost::DataFolderFor(options));
    Settings::Load();
    const SDL_Rect place =
        WindowPlacement::FirstPlace(WindowPlacement::DesktopOfPrimaryDisplay(),
                                    {options.width, options.height}, Settings::Current().window);
    LaunchOptions windowed = Windowed(options, place);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The window opens at its place; FollowFullscreen then applies --fullscreen or the kept
    // setting.
    const std::string title = "Upshot " UPSHOT_VERSION;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window) {
        std::fprintf(stderr, "upshot: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 3;
    }
    WindowPlacement::SetIcon(window);
    MixerAudioDevice::InstallOrFallBack();
    // In a page the loop outlives this function: the show belongs to the loop.
    auto show = std::make_shared<WindowShow>(window, windowed);
    MainLoop::Run([show] { return show->Frame(); });
    const int status = show->status();
    show.reset();
    KeepPlace(window);
    AudioDevice::Shutdown();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace upshot
