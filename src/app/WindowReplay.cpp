#include "app/WindowReplay.h"

#include <cstdio>

#include "app/PageHooks.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/MainLoop.h"

namespace upshot {
namespace {

/// Wall-clock time spent simulating per call while skipping: the window or page stays responsive.
constexpr double kSkipSlice = 0.03;
/// While skipping, a picture of where the replay has got to this often, so the window shows it
/// is moving on.
constexpr double kSkipPictureEvery = 0.5;
/// Recorded frames at most per call at play speed (a 144 Hz run on a slower display).
constexpr int kMostFramesPerCall = 16;
/// Further behind than this (a hidden tab, a stalled machine), the playback goes on from where it
/// is rather than racing to catch up.
constexpr double kMostLag = 0.25;
/// How long the last picture stays before the game comes back.
constexpr double kHoldSeconds = 1.5;

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

/// Events while a replay plays: the player's own input is not the run's, so it steers nothing;
/// closing the window quits, and Escape, a click or a tap ends the playback (a phone has no
/// Escape key), as do a gamepad's B and Start. True when the playback should stop.
bool PumpReplayEvents() {
    SDL_Event e;
    bool stop = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) stop = true;
        if (e.type == SDL_CONTROLLERBUTTONDOWN && (e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                                                   e.cbutton.button == SDL_CONTROLLER_BUTTON_START))
            stop = true;
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) stop = true;
    }
    return stop || Application::quitRequested();
}

/// Where the main loop does not wait for the display (the desktop), wait here until `until`.
void SleepUntil(double until) {
    if (MainLoop::HostPaces()) return;
    const double ahead = until - Seconds();
    if (ahead > 0.001) SDL_Delay(static_cast<Uint32>(ahead * 1000));
}

}  // namespace

std::unique_ptr<WindowReplay> WindowReplay::Start(SDL_Window* window, const LaunchOptions& options,
                                                  const std::string& file, bool fromRunStart,
                                                  std::string* error,
                                                  std::optional<Application::Notice> caption) {
    std::string why;
    std::unique_ptr<ReplayRun> replay = ReplayRun::Open(file, options, why);
    if (!replay) {
        std::fprintf(stderr, "upshot: %s\n", why.c_str());
        if (error) *error = why;
        return nullptr;
    }
    RenderSystem& renderer = replay->host().world().Service<RenderSystem>();
    renderer.UseGraphics(Graphics::CreateForWindow(window));
    const Vector2 screen = replay->recording().header.screen;
    renderer.graphics().SetLogicalSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (!replay->Start()) {
        if (error) *error = "its first scene cannot be loaded";
        return nullptr;
    }
    const long skipTo = fromRunStart ? replay->recording().header.runStart : 0;
    auto shown = std::unique_ptr<WindowReplay>(new WindowReplay(std::move(replay), skipTo));
    shown->caption_ = std::make_unique<ReplayCaption>(
        renderer, caption.value_or(Application::Notice{ReplayCaption::kReplay, {}}));
    return shown;
}

WindowReplay::WindowReplay(std::unique_ptr<ReplayRun> replay, long skipTo)
    : replay_(std::move(replay)),
      renderer_(replay_->host().world().Service<RenderSystem>()),
      skipTo_(skipTo) {
    OpenToPage(replay_->host(), costs_);
}

WindowReplay::~WindowReplay() {
    caption_.reset();
    ClosePage();
}

bool WindowReplay::Frame() {
    const bool stop = PumpReplayEvents();
    if (Application::quitRequested()) phase_ = Phase::Over;
    if (phase_ == Phase::Skipping || phase_ == Phase::Playing) {
        if (stop)
            End();
        else if (phase_ == Phase::Skipping)
            Skip();
        else
            Play();
    } else if (phase_ == Phase::Holding) {
        if (stop || Seconds() >= holdUntil_)
            phase_ = Phase::Over;
        else
            SleepUntil(Seconds() + 0.015);
    }
    return phase_ != Phase::Over;
}

void WindowReplay::Skip() {
    const double start = Seconds();
    while (!replay_->done() && replay_->host().frame() < skipTo_ &&
           Seconds() - start < kSkipSlice) {
        const bool picture = Seconds() - lastPicture_ >= kSkipPictureEvery;
        if (picture) lastPicture_ = Seconds();
        PlayFrame(picture);
    }
    if (replay_->done())
        End();
    else if (replay_->host().frame() >= skipTo_) {
        phase_ = Phase::Playing;
        began_ = Seconds();
    }
}

void WindowReplay::Play() {
    const double now = Seconds();
    if (now - (began_ + played_) > kMostLag) began_ = now - played_;
    // Every recorded frame that is due runs; only the last of them is drawn.
    for (int n = 0; n < kMostFramesPerCall && !replay_->done() && began_ + played_ <= now; ++n)
        PlayFrame(began_ + played_ + lastStep_ > now);
    if (replay_->done())
        End();
    else
        SleepUntil(began_ + played_);
}

void WindowReplay::PlayFrame(bool drawn) {
    renderer_.SetEnabled(drawn);
    const double start = Seconds();
    lastStep_ = replay_->PlayFrame();
    costs_.Add((Seconds() - start) * 1000.0);
    if (phase_ == Phase::Playing) played_ += lastStep_;
}

void WindowReplay::End() {
    renderer_.SetEnabled(true);
    matched_ = replay_->Finish();
    phase_ = Phase::Holding;
    holdUntil_ = Seconds() + kHoldSeconds;
}

}  // namespace upshot
