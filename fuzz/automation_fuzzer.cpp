// Any bytes as lines of automation requests to the real game, headless: every line gets one
// answer that can be written out, whatever it asks. The game runs a few frames per input at most,
// and nothing is written outside a temporary data folder (screenshots are turned off).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/AutomationServer.h"
#include "app/GameHost.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/Clock.h"
#include "platform/ui/EventSystem.h"

namespace upshot {
namespace {

constexpr int kFramesPerInput = 8;
constexpr int kLinesPerInput = 16;

struct Session {
    std::unique_ptr<GameHost> host;
    FixedClock clock;
    std::unique_ptr<AutomationServer> server;
    int framesLeft = 0;

    Session() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetEcho(false);
        NullAudioDevice::Install();
        char folder[] = "/tmp/upshot-fuzz-XXXXXX";
        LaunchOptions options;
        options.headless = options.automation = true;
        options.dataDir = mkdtemp(folder) ? folder : "/tmp";
        options.width = 1080;
        options.height = 1920;
        options.seed = 1;
        host = std::make_unique<GameHost>(options);
        host->world().Service<RenderSystem>().SetEnabled(false);
        host->Start();
        AutomationServer::Hooks hooks;
        hooks.runFrame = [this] {
            if (framesLeft-- > 0 && !Application::quitRequested()) host->Frame(clock.NextFrame());
        };
        hooks.screenshot = [](const std::string&) {
            return std::string("screenshots are off while fuzzing");
        };
        hooks.click = [](GameObject* button) { return EventSystem::ClickButton(button); };
        server = std::make_unique<AutomationServer>(host->world(), clock, std::move(hooks));
    }
};

}  // namespace
}  // namespace upshot

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace upshot;
    static Session session;
    session.framesLeft = kFramesPerInput;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int n = 0; n < kLinesPerInput && std::getline(lines, line); ++n) {
        bool quit = false;
        const nlohmann::json answer = session.server->Handle(line, quit);
        if (!answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
        (void)answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    Log::Clear();
    return 0;
}
