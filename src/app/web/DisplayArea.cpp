#include "app/WindowPlacement.h"

namespace upshot::WindowPlacement {

// The canvas starts at the game's half size with no frame around it; the page then fits it to
// the browser's window, and the game follows the resize.
Desktop DesktopOfPrimaryDisplay() { return {{0, 0, 540, 960}, 0, 0}; }

// The browser is the page's window manager: its full screen is the real one.
bool WindowManagerRunning(SDL_Window*) { return true; }

}  // namespace upshot::WindowPlacement
