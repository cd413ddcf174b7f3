#include <SDL_syswm.h>

#include "app/WindowPlacement.h"

namespace upshot::WindowPlacement {

Desktop DesktopOfPrimaryDisplay() {
    Desktop desktop;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        desktop.usable = usable;
    else if (SDL_GetDisplayBounds(0, &usable) == 0)
        desktop.usable = usable;
    return desktop;
}

// An X display runs a window manager when its root window names one (_NET_SUPPORTING_WM_CHECK,
// the EWMH rule). Other video systems always have a compositor to ask.
bool WindowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &value);
    const bool named = status == Success && type == XA_WINDOW && items == 1;
    if (value) XFree(value);
    return named;
}

}  // namespace upshot::WindowPlacement
