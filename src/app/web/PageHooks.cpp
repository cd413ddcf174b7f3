#include "app/PageHooks.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutomationServer.h"
#include "app/FrameCosts.h"
#include "app/GameHost.h"
#include "app/SdlEventPump.h"
#include "platform/base/LateContent.h"
#include "platform/base/Screen.h"
#include "platform/base/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Application.h"
#include "platform/scene/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDispatcher.h"

namespace upshot {
namespace {

// The Vibration API exists only on some phones' browsers; elsewhere, or before the player's first
// tap, the browser ignores the call.
// The page's JavaScript below is left as written: the C++ formatter would mangle it.
// clang-format off
EM_JS(void, VibrateFor, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
// clang-format on

struct Page {
    GameHost* host = nullptr;
    FrameCosts* costs = nullptr;
    FixedClock clock;  // frames that a "step" request runs between the browser's own
    std::unique_ptr<AutomationServer> server;
    std::string answer;  // the last answer, kept until the next call
};

Page& ThePage() {
    static Page page;
    return page;
}

}  // namespace

void OpenToPage(GameHost& host, FrameCosts& costs) {
    Page& page = ThePage();
    page.host = &host;
    page.costs = &costs;
    AutomationServer::Hooks hooks;
    hooks.runFrame = [&host, &page] { host.Frame(page.clock.NextFrame()); };
    hooks.screenshot = [&host](const std::string& file) -> std::string {
        if (host.world().Service<RenderSystem>().SaveScreenshot(file)) return "";
        return "cannot write the screenshot " + file;
    };
    hooks.click = [](GameObject* button) { return EventSystem::ClickButton(button); };
    hooks.clicked = [&host](const GameObject& button) { host.NoteClick(button); };
    hooks.outsideInput = [&host](const char* request) { host.StopRecording(request); };
    page.server = std::make_unique<AutomationServer>(host.world(), page.clock, std::move(hooks));
}

bool PageSwitchesFullscreen() { return true; }

void VibrateDevice(float seconds) {
    VibrateFor(static_cast<int>(std::clamp(seconds, 0.0f, 5.0f) * 1000));
}

void ClosePage() {
    Page& page = ThePage();
    page.server.reset();
    page.host = nullptr;
    page.costs = nullptr;
}

}  // namespace upshot

extern "C" {

/// One automation request line in, its one-line JSON answer out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* upshot_automation(const char* line) {
    upshot::Page& page = upshot::ThePage();
    if (!page.server) return R"({"ok":false,"error":"no game is running in the page"})";
    bool quit = false;
    page.answer = page.server->Handle(line ? line : "", quit).dump();
    return page.answer.c_str();
}

/// The browser took this touch (touchcancel: a call, the notification shade, a system gesture).
/// The page calls it before SDL hears of the touch's end, which SDL reports as a plain lift.
EMSCRIPTEN_KEEPALIVE void upshot_touch_cancelled(int finger) {
    upshot::SdlEventPump::PostTouchCancelled(finger);
}

/// Where the download of the story's clips and music stands: 0 here, 1 arriving (with the share
/// that has arrived), 2 failed.
EMSCRIPTEN_KEEPALIVE void upshot_late_content(int state, double progress) {
    using upshot::LateContent;
    const LateContent::State states[] = {LateContent::State::Here, LateContent::State::Arriving,
                                         LateContent::State::Failed};
    LateContent::Report(states[state >= 0 && state <= 2 ? state : 2], static_cast<float>(progress));
}

/// The page covers the game (a card asking to turn the phone upright) or uncovers it: the game
/// hears it as the window losing or getting back the focus, so it pauses and drops a held aim.
EMSCRIPTEN_KEEPALIVE void upshot_page_covered(int covered) {
    upshot::SdlEventPump::PostFocus(covered == 0);
}

/// Whether a tap that ends at (fx, fy), fractions of the canvas from its top-left corner, ends
/// on the settings panel's full-screen switch: the page then switches full screen in that
/// tap's own handler.
EMSCRIPTEN_KEEPALIVE int upshot_fullscreen_switch_at(double fx, double fy) {
    upshot::Page& page = upshot::ThePage();
    if (!page.host) return 0;
    const upshot::Vector2 output = upshot::Screen::outputSize();
    const upshot::Vector2 at{static_cast<float>(fx) * output.x,
                             (1 - static_cast<float>(fy)) * output.y};
    if (!upshot::Screen::InArea(at)) return 0;
    upshot::Button* button = page.host->world().Service<upshot::UIDispatcher>().ButtonAt(
        upshot::Screen::OutputToArea(at));
    return button && button->gameObject()->Path().ends_with("Fullscreen/Toggle") ? 1 : 0;
}

/// The page is in full screen or not (the player's switch, or the browser's own way out): the
/// game's setting follows, for this visit.
EMSCRIPTEN_KEEPALIVE void upshot_fullscreen_changed(int on) {
    upshot::Application::SetFullscreen(on != 0);
    upshot::Settings::Current().fullscreen = on != 0;
}

/// Drawing on or off (a measurement of the game's own work per frame turns it off for a while).
EMSCRIPTEN_KEEPALIVE void upshot_set_drawing(int on) {
    upshot::Page& page = upshot::ThePage();
    if (page.host) page.host->world().Service<upshot::RenderSystem>().SetEnabled(on != 0);
}

/// The frame costs since the last call, as JSON: frames, median, p99 and worst in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* upshot_frame_costs() {
    upshot::Page& page = upshot::ThePage();
    if (!page.costs) return R"({"frames":0})";
    const upshot::FrameCosts& costs = *page.costs;
    page.answer = nlohmann::json{{"frames", costs.Count()},
                                 {"median_ms", costs.Percentile(0.5)},
                                 {"p99_ms", costs.Percentile(0.99)},
                                 {"max_ms", costs.Percentile(1.0)}}
                      .dump();
    page.costs->Clear();
    return page.answer.c_str();
}
}
