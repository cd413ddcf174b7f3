#pragma once
// The graphics device: SDL2's renderer, either on a window or offscreen on a memory surface (for
// headless runs and tests: no display and no video driver needed).
//
// Every position here is in screen pixels with the origin at the BOTTOM-LEFT corner and y up,
// the game's screen convention; the flip to SDL's top-left origin happens inside this class only.
// Rotations are in degrees, counter-clockwise.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowFrame.h"

struct SDL_Rect;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace upshot {

/// How a textured quad is drawn: rotation, mirroring and a tint multiplied into its colours.
struct QuadStyle {
    float rotation = 0;           ///< degrees, counter-clockwise about the quad's centre
    bool flipX = false;           ///< mirror left-right
    bool flipY = false;           ///< mirror top-bottom
    Color tint = Color::White();  ///< multiplies the texture; its alpha blends the quad
};

/// A rectangle of whole pixels in a picture: column and row of its top-left corner (rows from
/// the top, as the picture is stored), width and height.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The draw area's pixels in memory, to blend into directly: ARGB, rows top first.
struct PixelScreen {
    std::uint32_t* topLeft = nullptr;  ///< the draw area's top-left pixel
    int pitch = 0;                     ///< pixels from one row to the next
    int width = 0, height = 0;         ///< of the draw area, pixels
};

/// How a full-screen picture meets a screen of another shape.
enum class ScreenFit {
    Stretch,  ///< fill the screen, aspect ratio ignored
    Contain,  ///< as large as fits with its aspect ratio kept, centred (bars left as they are)
    Cover,    ///< fill the screen with its aspect ratio kept, centred (edges cut off)
};

class Graphics {
public:
    /// A device drawing into `window`, its frames shown in step with the display's refresh when
    /// `vsync` (where the driver can); null and an error line if SDL cannot make a renderer.
    static std::unique_ptr<Graphics> CreateForWindow(SDL_Window* window, bool vsync = true);
    /// A device drawing into a width × height (pixels) RGBA picture in memory; works with no
    /// display, whatever SDL_VIDEODRIVER says. Null and an error line on failure.
    static std::unique_ptr<Graphics> CreateOffscreen(int width, int height);

    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const;     ///< screen width, pixels (the draw area's when one is set)
    int Height() const;    ///< screen height, pixels (the draw area's when one is set)
    Vector2 Size() const;  ///< screen size, pixels (the draw area's when one is set)
    /// The whole output, pixels: the logical size when one is set, else the device's pixels.
    Vector2 OutputSize() const;
    /// Draw at `width`×`height` pixels scaled to fit the window (SDL letterboxes the rest).
    void SetLogicalSize(int width, int height);
    /// From now on every position is relative to `area` (lower-left corner and size, output
    /// pixels, rounded to whole pixels) and drawing stays inside it; Clear still clears it all.
    void SetDrawArea(Rect area);
    /// Back to the whole output.
    void ClearDrawArea();
    bool IsOffscreen() const { return surface_ != nullptr; }  ///< drawing into memory, not a window

    /// Fills the whole screen with `color` (alpha is written, not blended).
    void Clear(Color color);
    /// Fills `rect` (lower-left corner and size, pixels) with `color`, alpha blended.
    void FillRect(Rect rect, Color color);
    /// Draws `texture` stretched to `size` (pixels) centred at `center` (pixels). A negative size
    /// component mirrors the quad on that axis.
    void DrawTexture(const Texture& texture, Vector2 center, Vector2 size,
                     const QuadStyle& style = {});
    /// Copies the `part` of `texture` unscaled with its lower-left corner at `corner` (whole
    /// pixels), tinted: the software renderer's cheapest way onto the screen.
    void CopyTexturePart(const Texture& texture, PixelBox part, Vector2 corner,
                         Color tint = Color::White());
    /// The draw area's pixels once everything drawn so far is in them, for blending pictures'
    /// pixels (Texture::Pixels) into directly: an offscreen device drawing unscaled only, else
    /// nullopt. Good until the next call that draws through SDL.
    std::optional<PixelScreen> PixelsInMemory();
    /// Draws `texture` over the whole screen (video frames, full-screen pictures).
    void DrawFullScreen(const Texture& texture, ScreenFit fit = ScreenFit::Stretch,
                        Color tint = Color::White());
    /// Shows what was drawn on a window, unless it is exactly the picture the window shows
    /// already (then nothing is drawn at all); true when a new picture was shown. Offscreen
    /// everything is drawn at once, and this is always true.
    bool Present();
    /// The last picture shown changed in small parts only, drawn there alone (a window's).
    bool ShownInParts() const;
    /// The window's next frame is drawn and shown even if it matches the last (its pixels were
    /// lost: uncovered, resized, a reset device).
    void Redraw();

    /// A texture with the picture's pixels; null (and an error line) if the picture is empty or
    /// the device refuses it.
    TexturePtr CreateTexture(const Bitmap& image);
    /// A copy of `texture` with `tint` multiplied into its pixels (colour and alpha), made on the
    /// device; null when the device cannot draw into a texture.
    TexturePtr TintedCopy(const Texture& texture, Color tint);
    /// A width × height (pixels) texture meant to be rewritten every frame (video).
    TexturePtr CreateStreamingTexture(int width, int height);
    /// Replaces all pixels of `texture` with RGBA bytes, `pitch` bytes from one row to the next
    /// (top row first). False if the sizes do not fit or the device refuses.
    bool UpdateTexture(Texture& texture, const std::uint8_t* rgba, int pitch);

    /// A copy of the whole output as drawn so far, in device pixels (rows top first, like a PNG).
    Bitmap ReadPixels() const;
    /// Writes what has been drawn so far to `path` as a PNG; false and an error line on failure.
    bool SavePNG(const std::string& path) const;

    SDL_Renderer* Native() const { return renderer_; }  ///< for engine code that needs SDL itself
    /// Textures made by this device that are still alive (tests, leak checks).
    int LiveTextureCount() const;

private:
    Graphics(SDL_Renderer* renderer, SDL_Surface* surface);
    TexturePtr Adopt(struct SDL_Texture* native, int width, int height, bool streaming);
    /// `texture` listed among the device's, to be released when it shuts down.
    TexturePtr Keep(TexturePtr texture);
    /// A static texture of ARGB `pixels`; an offscreen device keeps the pixels and makes the SDL
    /// texture only when SDL draws it.
    TexturePtr MakeTexture(std::vector<std::uint32_t> pixels, int width, int height);
    TexturePtr TintedCopyInMemory(const Texture& texture, Color tint);
    /// Hands `call` to the window's frame, or to SDL at once offscreen, inside the draw area.
    void Issue(DrawCall call, TexturePtr texture = nullptr);
    /// A copy of `part` of `texture` (all of it when null) onto `target` (SDL pixels, y down).
    void IssueCopy(const Texture& texture, SDL_Texture* native, const SDL_Rect* part,
                   const SDL_FRect& target, Color tint, double angle = 0, int flip = 0);
    /// Blends `part` of `texture`, tinted, onto the offscreen screen in memory, its top-left
    /// corner at (`left`, `top`) as SDL would be given it (draw-area pixels, rows running down);
    /// false when it cannot (not offscreen, no pixels kept, a scaled output).
    bool BlendInMemory(const Texture& texture, PixelBox part, float left, float top, Color tint);
    /// Blends `texture` turned onto `target` (SDL's pixels, y down) on the offscreen screen in
    /// memory, as SDL would turn it; false when it cannot (not offscreen, no pixels kept).
    bool BlendTurnedInMemory(const Texture& texture, const SDL_FRect& target,
                             double degreesClockwise, bool flipX, bool flipY, Color tint);
    float ToSdlY(float y) const { return static_cast<float>(Height()) - y; }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< the offscreen target, null on a window
    bool hasDrawArea_ = false;
    Rect drawArea_{};                      ///< output pixels, bottom-left origin, whole pixels
    DrawCall::IntBox viewport_;            ///< the draw area as SDL's viewport (y down)
    std::unique_ptr<WindowFrame> window_;  ///< a window's frame until it is shown; null offscreen
    std::vector<std::weak_ptr<Texture>> textures_;
};

}  // namespace upshot
