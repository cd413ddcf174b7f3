#include "platform/scene/MainLoop.h"

#include <emscripten.h>

namespace upshot::MainLoop {
namespace {
std::function<bool()>& CurrentFrame() {
    static std::function<bool()> frame;
    return frame;
}

void OneFrame() {
    if (CurrentFrame()()) return;
    emscripten_cancel_main_loop();
    // A page has nobody to return an exit status to: it says on the page that the game stopped.
    EM_ASM({
        if (Module.onGameStopped) Module.onGameStopped();
    });
}
}  // namespace

void Run(std::function<bool()> frame) {
    CurrentFrame() = std::move(frame);
    // 0: at the browser's refresh rate; true: unwind to the browser now and never come back here.
    emscripten_set_main_loop(OneFrame, 0, true);
}

bool HostPaces() { return true; }
bool CanQuit() { return false; }

}  // namespace upshot::MainLoop
