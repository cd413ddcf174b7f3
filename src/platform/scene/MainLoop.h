#pragma once
// Who calls the frames. On the desktop the app loops itself (desktop/); in a page the browser
// calls one frame per display refresh and the app must hand control back between frames (web/).
#include <functional>

namespace upshot::MainLoop {

/// Calls `frame` once per frame until it returns false. On the desktop it then returns; in a
/// page it never returns, so what `frame` uses must be owned by `frame` itself, not the caller's
/// stack.
void Run(std::function<bool()> frame);
/// True when the host paces the frames (the browser's refresh), so the clock must not wait.
bool HostPaces();
/// Whether the app can quit: a page has no process of its own to end, so it offers no quitting.
bool CanQuit();

}  // namespace upshot::MainLoop
