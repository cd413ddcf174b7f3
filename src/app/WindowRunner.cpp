#include "app/WindowRunner.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/FrameCosts.h"
#include "app/GameHost.h"
#include "app/PageHooks.h"
#include "app/SdlEventPump.h"
#include "app/ReplayRun.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/base/Storage.h"
#include "platform/scene/Clock.h"
#include "platform/scene/MainLoop.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {

/// A video driver that shows nothing on a screen (SDL falls back to these without a display).
bool IsInvisibleDriver(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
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

LaunchOptions Windowed(const LaunchOptions& options) {
    LaunchOptions windowed = options;
    windowed.width = options.width ? options.width : 540;
    windowed.height = options.height ? options.height : 960;
    return windowed;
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
          clock_(!MainLoop::HostPaces()) {
        renderer_.UseGraphics(Graphics::CreateForWindow(window));
        events_ = std::make_unique<SdlEventPump>(window, renderer_.graphics());
        if (!host_.Start()) status_ = 1;
        if (options.autoplaySeconds) bot_ = std::make_unique<AutoplayBot>(host_.world());
        OpenToPage(host_, costs_);
    }

    /// One frame; false once the run is over.
    bool Frame() {
        if (status_ != 0 || Application::quitRequested()) return false;
        FollowFullscreen(window_);
        events_->Pump();
        if (bot_) {
            if (Time::unscaledTime() > *options_.autoplaySeconds) return false;
            bot_->Tick();
        }
        const float seconds = clock_.NextFrame();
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
    int status_ = 0;
};

}  // namespace

namespace {

/// Events while a replay plays: the player's own input is not the run's, so only closing the
/// window and Escape (which ends the playback) count. True when the playback should stop.
bool PumpReplayEvents() {
    SDL_Event e;
    bool stop = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) stop = true;
    }
    return stop || Application::quitRequested();
}

double Seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

/// Plays a recording in the window at the speed it was played. From the start window it skips
/// (simulating without pictures) to the frame its best run begins. False when it could not be
/// played or did not match the recording.
bool ReplayInWindow(SDL_Window* window, const LaunchOptions& options, const std::string& file, bool fromRunStart) {
    std::string error;
    std::unique_ptr<ReplayRun> replay = ReplayRun::Open(file, options, error);
    if (!replay) {
        std::fprintf(stderr, "upshot: %s\n", error.c_str());
        return false;
    }
    RenderSystem& renderer = replay->host().world().Service<RenderSystem>();
    renderer.UseGraphics(Graphics::CreateForWindow(window));
    const Vector2 screen = replay->recording().header.screen;
    renderer.graphics().SetLogicalSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (!replay->Start()) return false;
    const long skipTo = fromRunStart ? replay->recording().header.runStart : 0;
    renderer.SetEnabled(false);
    while (!replay->done() && replay->host().frame() < skipTo) {
        if (replay->host().frame() % 512 == 0 && PumpReplayEvents()) return false;
        replay->PlayFrame();
    }
    renderer.SetEnabled(true);
    const double began = Seconds();
    double played = 0;
    while (!replay->done() && !PumpReplayEvents()) {
        played += replay->PlayFrame();
        const double ahead = began + played - Seconds();
        if (ahead > 0.001) SDL_Delay(static_cast<Uint32>(ahead * 1000));
    }
    const bool same = replay->Finish();
    // The last picture stays a moment before the game comes back.
    for (const double end = Seconds() + 1.5; Seconds() < end && !PumpReplayEvents();) SDL_Delay(15);
    return same;
}

}  // namespace

int RunWindow(const LaunchOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1 ||
        IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "upshot: there is no display to open a window on (try --headless)\n");
        SDL_Quit();
        return 3;
    }
    LaunchOptions windowed = Windowed(options);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The window opens at its size; FollowFullscreen then applies --fullscreen or the kept setting.
    SDL_Window* window = SDL_CreateWindow("Upshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width,
                                          windowed.height, flags);
    if (!window) {
        std::fprintf(stderr, "upshot: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 3;
    }
    MixerAudioDevice::InstallOrFallBack();
    int status = 0;
    if (!options.replay.empty()) {
        status = ReplayInWindow(window, windowed, options.replay, false) ? 0 : 1;
    } else {
        // The start window's replay button ends a session; after the replay a fresh one begins.
        for (;;) {
            auto run = std::make_shared<WindowRun>(window, windowed);
            MainLoop::Run([run] { return run->Frame(); });
            status = run->Finish();
            const std::string replay = run->replayRequest();
            run.reset();
            if (status != 0 || replay.empty() || Application::quitRequested()) break;
            windowed.dataDir = Storage::PersistentDataPath();  // the first session settled it
            windowed.record.clear();  // a recording asked for on the command line was the first session's
            ReplayInWindow(window, windowed, replay, true);
        }
    }
    AudioDevice::Shutdown();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace upshot
