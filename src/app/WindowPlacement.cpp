#include "app/WindowPlacement.h"

#include <algorithm>
#include <string>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/render/ImageFile.h"

namespace upshot::WindowPlacement {
namespace {

constexpr int kDefaultHeight = 960;  // the game's 1080 × 1920 at half size: 540 × 960
constexpr int kSmallest = 160;       // pixels high: below it nothing reads

bool Inside(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// The window with its frame (title bar and borders), from the frame's top-left corner.
SDL_Rect Framed(const Desktop& desktop, const SDL_Rect& window) {
    return {window.x, window.y, window.w + 2 * desktop.border,
            window.h + desktop.titleBar + desktop.border};
}

/// A window of `w` × `h` with its frame centred on the usable area.
SDL_Rect Centred(const Desktop& desktop, int w, int h) {
    const SDL_Rect& u = desktop.usable;
    const int framedW = w + 2 * desktop.border, framedH = h + desktop.titleBar + desktop.border;
    return {u.x + (u.w - framedW) / 2, u.y + std::max(0, (u.h - framedH) / 2), w, h};
}

}  // namespace

SDL_Rect FirstPlace(const Desktop& desktop, SDL_Point size, const WindowPlace& kept) {
    if (size.x > 0 && size.y > 0) return Centred(desktop, size.x, size.y);
    const SDL_Rect keptRect{kept.x, kept.y, kept.width, kept.height};
    if (kept.kept() && Inside(desktop.usable, Framed(desktop, keptRect))) return keptRect;
    // Portrait 9:16, as high as the usable area leaves room for with the frame, up to the default.
    const int roomHigh = desktop.usable.h - desktop.titleBar - desktop.border;
    const int roomWide = desktop.usable.w - 2 * desktop.border;
    int h = std::min({kDefaultHeight, roomHigh, roomWide * 16 / 9});
    h = std::max(h, kSmallest);
    const int w = h * 9 / 16;
    return Centred(desktop, w, h);
}

// SDL reports where the window's inside is; the frame's corner is what opens it there again.
WindowPlace PlaceOf(SDL_Window* window) {
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        place.x -= left;
        place.y -= top;
    }
    return place;
}

void SetIcon(SDL_Window* window) {
    const std::string path = ContentPaths::GeneratedRoot() + "/Icons/upshot.png";
    std::string error;
    std::optional<Bitmap> icon = ImageFile::Decode(path, error);
    if (!icon) {
        Log::Debug("No window icon: " + error);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->Data(), icon->Width(), icon->Height(), 32, icon->Pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

namespace {
/// The window's place before a full screen made by hand, while there is one.
std::optional<WindowPlace>& HandMadeFullscreen() {
    static std::optional<WindowPlace> before;
    return before;
}

bool CoverDisplayByHand(SDL_Window* window) {
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
        Log::Warningf("cannot switch full screen: {}", SDL_GetError());
        return false;
    }
    SDL_GetWindowPosition(window, &HandMadeFullscreen().emplace().x, &HandMadeFullscreen()->y);
    SDL_GetWindowSize(window, &HandMadeFullscreen()->width, &HandMadeFullscreen()->height);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    return true;
}

void LeaveHandMadeFullscreen(SDL_Window* window) {
    const WindowPlace before = *HandMadeFullscreen();
    HandMadeFullscreen().reset();
    SDL_SetWindowSize(window, before.width, before.height);
    SDL_SetWindowPosition(window, before.x, before.y);
    SDL_SetWindowBordered(window, SDL_TRUE);
}
}  // namespace

bool IsFullscreen(SDL_Window* window) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    return HandMadeFullscreen() ||
           (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SetFullscreen(SDL_Window* window, bool on) {
    if (on == IsFullscreen(window)) return true;
    if (HandMadeFullscreen()) {
        LeaveHandMadeFullscreen(window);
        return true;
    }
    if (on && !WindowManagerRunning(window)) return CoverDisplayByHand(window);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("cannot switch full screen: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace upshot::WindowPlacement
