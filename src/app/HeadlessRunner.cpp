#include "app/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AutomationServer.h"
#include "app/AutoplayBot.h"
#include "app/ReplayRun.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Time.h"
#include "platform/ui/EventSystem.h"

namespace upshot {
namespace {

/// A picture of the whole output at the size asked on the command line (the game draws at its
/// logical screen, GameHost::FitScreen).
std::string Screenshot(GameHost& host, const std::string& file) {
    const Vector2 picture{static_cast<float>(host.options().width),
                          static_cast<float>(host.options().height)};
    if (host.world().Service<RenderSystem>().SaveScreenshot(file, picture)) return "";
    return "cannot write the screenshot " + file;
}

/// The start window's replay button, pressed headless: there is no window to show the run in,
/// so the player (or the test) is told why nothing plays, on a line and on the start window.
void AnswerReplayRequest() {
    const std::optional<std::string> file = Application::TakeReplayRequest();
    if (!file) return;
    std::string error;
    if (!ReplayRun::Playable(*file, error)) {
        Log::Warning("The best run cannot be played: " + error);
        Application::PostNotice({"最佳回放无法播放：{0}", {error}});
        return;
    }
    Log::Warning("The best run plays in a window; without one, play it with --replay " + *file);
    Application::PostNotice({"最佳回放只在窗口中播放", {}});
}

/// One frame of a headless run, and what the game asked of its host in it.
void RunFrame(GameHost& host, FixedClock& clock) {
    host.Frame(clock.NextFrame());
    AnswerReplayRequest();
}

int ServeAutomation(GameHost& host, FixedClock& clock) {
    AutomationServer::Hooks hooks;
    hooks.runFrame = [&] {
        if (!Application::quitRequested()) RunFrame(host, clock);
    };
    hooks.screenshot = [&](const std::string& file) { return Screenshot(host, file); };
    hooks.click = [](GameObject* button) {
        std::string error = EventSystem::ClickButton(button);
        AnswerReplayRequest();  // at once, so the request's own logs hold the line
        return error;
    };
    AutomationServer server(host.world(), clock, std::move(hooks));
    return server.Serve(std::cin, std::cout);
}

/// The end of a run: its final hash line and recording; the run's status, or 1 when the
/// recording could not be written.
int Finish(GameHost& host, int status) { return host.Finish() ? status : 1; }

int RunAutoplay(GameHost& host, FixedClock& clock, float seconds) {
    AutoplayBot bot(host.world());
    const long frames = static_cast<long>(seconds / clock.step());
    for (long i = 0; i < frames && !Application::quitRequested(); ++i) {
        bot.Tick();
        RunFrame(host, clock);
    }
    bot.Finish();
    std::fputs(bot.Report(Log::ErrorCount()).c_str(), stdout);
    return Finish(host, 0);
}

int RunFrames(GameHost& host, FixedClock& clock) {
    for (int i = 0; i < host.options().frames && !Application::quitRequested(); ++i)
        RunFrame(host, clock);
    if (!host.options().screenshot.empty()) {
        const std::string error = Screenshot(host, host.options().screenshot);
        if (!error.empty()) {
            std::fprintf(stderr, "upshot: %s\n", error.c_str());
            return 1;
        }
        std::printf("upshot: wrote %s after %ld frames of scene %s\n",
                    host.options().screenshot.c_str(), Time::frameCount(),
                    host.world().sceneName().c_str());
        return 0;
    }
    std::printf("upshot: ran %ld frames (%.2f s of game time) of scene %s, %d error line(s)\n",
                Time::frameCount(), Time::timeAsDouble(), host.world().sceneName().c_str(),
                Log::ErrorCount());
    return Finish(host, 0);
}

int RunReplay(const LaunchOptions& options) {
    std::string error;
    std::unique_ptr<ReplayRun> replay = ReplayRun::Open(options.replay, options, error);
    if (!replay) {
        std::fprintf(stderr, "upshot: %s\n", error.c_str());
        return 1;
    }
    replay->host().world().Service<RenderSystem>().SetEnabled(false);
    if (!replay->Start()) return 1;
    while (!replay->done() && !Application::quitRequested()) replay->PlayFrame();
    return replay->Finish() ? 0 : 1;
}

}  // namespace

int RunHeadless(const LaunchOptions& options) {
    // No display and no sound card, whatever the environment says.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    NullAudioDevice::Install();
    if (!options.replay.empty()) return RunReplay(options);
    LaunchOptions headless = options;
    if (headless.width == 0) headless.width = 1080;
    if (headless.height == 0) headless.height = 1920;
    GameHost host(headless);
    // Drawing every frame offscreen would cost more than the game itself: pictures are made only
    // when a screenshot asks for one.
    host.world().Service<RenderSystem>().SetEnabled(false);
    // Automation answers on stdout: nothing else may be written there.
    if (!host.Start() && !headless.automation) return 1;
    FixedClock clock;
    if (headless.automation) return ServeAutomation(host, clock);
    if (headless.autoplaySeconds) return RunAutoplay(host, clock, *headless.autoplaySeconds);
    return RunFrames(host, clock);
}

}  // namespace upshot
