#pragma once
// Where the game's window opens and how it follows full screen: the first window fits the
// desktop's usable area (the screen without its panels) in portrait with room for a title bar,
// a window kept from last time opens where it was while it still lies on a display, and full
// screen covers the display with or without a window manager (without one nobody would resize
// the window: it is given the display's size by hand).
#include <SDL.h>

#include <optional>

#include "platform/base/Settings.h"

namespace upshot::WindowPlacement {

/// A desktop's usable area, and the frame a window manager adds around a window.
struct Desktop {
    SDL_Rect usable{0, 0, 1920, 1080};
    int titleBar = 32;  ///< pixels above the window for its title bar
    int border = 4;     ///< pixels on the other sides
};

/// The first window's place (x and y: its frame's top-left corner, which a window manager places
/// where asked): `size` (a --size, 0 wide: none) centred on the usable area, else `kept` while it
/// lies on it, else the largest 9:16 window up to 540 × 960 that fits with its frame.
SDL_Rect FirstPlace(const Desktop& desktop, SDL_Point size, const WindowPlace& kept);

/// The area the first window may take: on the desktop the usable area of the primary display
/// (desktop/); in a page the canvas, which the page sizes itself (web/).
Desktop DesktopOfPrimaryDisplay();

/// True when something manages the windows (an X window manager, a compositor, the browser):
/// only then does asking for full screen make the window cover the display (desktop/, web/).
bool WindowManagerRunning(SDL_Window* window);

/// The window's place as the settings keep it (x and y: its frame's top-left corner).
WindowPlace PlaceOf(SDL_Window* window);

/// The game's icon (generated-content/Icons/upshot.png) on the window; a missing icon is no error.
void SetIcon(SDL_Window* window);

/// Brings the window to the full screen asked for, or back; false (after a warning) when the
/// switch fails, the window left as it was. Without a window manager the window is made
/// borderless and as large as the display by hand.
bool SetFullscreen(SDL_Window* window, bool on);
/// True while the window is full screen, either way.
bool IsFullscreen(SDL_Window* window);

}  // namespace upshot::WindowPlacement
