#include "app/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AutomationServer.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {

int ServeAutomation(GameHost& host, FixedClock& clock) {
    AutomationServer::Hooks hooks;
    hooks.runFrame = [&] { host.Frame(clock.NextFrame()); };
    AutomationServer server(host.world(), clock, std::move(hooks));
    return server.Serve(std::cin, std::cout);
}

int RunFrames(GameHost& host, FixedClock& clock) {
    for (int i = 0; i < host.options().frames; ++i) host.Frame(clock.NextFrame());
    std::printf("upshot: ran %ld frames (%.2f s of game time) of scene %s, %d error line(s)\n", Time::frameCount(),
                Time::timeAsDouble(), host.world().sceneName().c_str(), Log::ErrorCount());
    return 0;
}

}  // namespace

int RunHeadless(const LaunchOptions& options) {
    // No display and no sound card, whatever the environment says.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LaunchOptions headless = options;
    if (headless.width == 0) headless.width = 1080;
    if (headless.height == 0) headless.height = 1920;
    GameHost host(headless);
    // Automation answers on stdout: nothing else may be written there.
    if (!host.Start() && !headless.automation) return 1;
    FixedClock clock;
    if (headless.automation) return ServeAutomation(host, clock);
    return RunFrames(host, clock);
}

}  // namespace upshot
