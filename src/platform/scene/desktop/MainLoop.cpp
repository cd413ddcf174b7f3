/*
 * Runs the frame function back to back until it returns false.
 */
#include "platform/scene/MainLoop.h"

namespace upshot::MainLoop {

void Run(std::function<bool()> frame) {
    while (frame()) {}
}

bool HostPaces() { return false; }
bool CanQuit() { return true; }

}  // namespace upshot::MainLoop
