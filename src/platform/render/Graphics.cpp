/*
 * Draws clears, rectangles and textures into a window or an offscreen surface, taking y upwards
 * from the bottom and turning it to SDL's downward y. The draws that go through SDL become a
 * DrawCall and pass through Issue, which hands it to the WindowFrame for a window and runs it at
 * once offscreen. Offscreen textures made from pixels keep those in memory, and DrawTexture and
 * CopyTexturePart first try to blend them straight into the surface. A null `surface_` is what
 * marks a window. Textures are tracked by weak pointers so the destructor can release them before
 * the renderer goes.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/base/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/TurnedBlend.h"
#include "platform/render/WindowFrame.h"

namespace upshot {
namespace {
// Pictures (the offscreen screen, sprites, text) are kept as 32-bit ARGB: the software
// renderer has its fast blending copies for that layout only (for others it falls back to a
// per-pixel loop some three times slower), and every accelerated renderer takes it as well.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// SDL keeps these factors on the texture after the draw, until they are set again.
void ApplyTint(SDL_Texture* native, Color tint) {
    SDL_SetTextureColorMod(native, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(native, ToByte(tint.a));
}

void SetColour(DrawCall& call, Color color) {
    call.rgba[0] = ToByte(color.r);
    call.rgba[1] = ToByte(color.g);
    call.rgba[2] = ToByte(color.b);
    call.rgba[3] = ToByte(color.a);
}

// A 100 by 50 texture on a 200 by 200 screen has scales 2 and 4. Contain takes 2 and gives 200 by
// 100 at (0, 50), with bars; the remaining fit takes 4 and gives 400 by 200 at (-100, 0), with the
// sides hanging over. A texture without size is stretched, which avoids dividing by zero.
SDL_FRect FitRect(float texW, float texH, float screenW, float screenH, ScreenFit fit) {
    if (fit == ScreenFit::Stretch || texW <= 0 || texH <= 0) return {0, 0, screenW, screenH};
    const float sx = screenW / texW, sy = screenH / texH;
    const float scale = fit == ScreenFit::Contain ? std::min(sx, sy) : std::max(sx, sy);
    const float w = texW * scale, h = texH * scale;
    return {(screenW - w) * 0.5f, (screenH - h) * 0.5f, w, h};
}
}  // namespace

std::unique_ptr<Graphics> Graphics::CreateForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        Log::Error("Cannot create the renderer: no window");
        return nullptr;
    }
    // SDL tries its drivers best first (accelerated before software) and takes the first that
    // works.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // A driver may refuse vsync, and a picture without it is better than none.
    if (!renderer && vsync) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        Log::Errorf("Cannot create the renderer: {}", SDL_GetError());
        return nullptr;
    }
    // The new object takes over the renderer and destroys it; the window stays the caller's.
    return std::unique_ptr<Graphics>(new Graphics(renderer, nullptr));
}

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Errorf("Cannot create an offscreen screen of {}x{} pixels", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPictureFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Errorf("Cannot create the offscreen renderer: {}", SDL_GetError());
        // Until a Graphics exists nobody else owns the surface, so a failed renderer must not
        // leave it behind.
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Graphics>(new Graphics(renderer, surface));
}

Graphics::Graphics(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    // SDL fills without blending by default, which would write a translucent colour's alpha
    // instead of mixing it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!surface_) window_ = std::make_unique<WindowFrame>();
}

Graphics::~Graphics() {
    // Textures still held by caches must go before the renderer that owns them.
    for (const std::weak_ptr<Texture>& weak : textures_) {
        if (TexturePtr texture = weak.lock()) texture->Release();
    }
    // The frame list was given calls and textures that belong to the renderer, so it goes while
    // the renderer still exists.
    window_.reset();
    SDL_DestroyRenderer(renderer_);
    // Freed last, because the software renderer draws into this surface.
    if (surface_) SDL_FreeSurface(surface_);
}

// The output: the logical size when one is set (a window scaled to the game's screen), else the
// renderer's output in pixels.
Vector2 Graphics::OutputSize() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    // SDL reports a logical size of 0 by 0 when none is set.
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Graphics::Size() const {
    // With a draw area set, callers see it as the whole screen: sizes are the area's and
    // coordinates count from its lower-left corner.
    if (hasDrawArea_) return {drawArea_.width, drawArea_.height};
    return OutputSize();
}

int Graphics::Width() const { return static_cast<int>(Size().x); }
int Graphics::Height() const { return static_cast<int>(Size().y); }

void Graphics::SetLogicalSize(int width, int height) {
    SDL_RenderSetLogicalSize(renderer_, width, height);
    // The viewport is measured from the top of the output, whose height may just have changed, so
    // the same area has to be worked out again.
    if (hasDrawArea_) SetDrawArea(drawArea_);
    Redraw();  // the window's picture is scaled anew
}

void Graphics::SetDrawArea(Rect area) {
    const Vector2 output = OutputSize();
    const int x = static_cast<int>(std::lround(area.x)), y = static_cast<int>(std::lround(area.y));
    const int w = static_cast<int>(std::lround(area.width)),
              h = static_cast<int>(std::lround(area.height));
    // Keeps the rounded values, not the ones passed in, so Size and the viewport agree to the
    // pixel.
    drawArea_ = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h)};
    hasDrawArea_ = true;
    // On an output 720 high, an area at y 100 with height 200 has its top edge 720 - 300 = 420
    // pixels down.
    viewport_ = {x, static_cast<int>(std::lround(output.y)) - (y + h), w, h};  // SDL's y runs down
}

void Graphics::ClearDrawArea() { hasDrawArea_ = false; }

void Graphics::Issue(DrawCall call, TexturePtr texture) {
    // Each call carries its own viewport, because a window's calls run later, when the draw area
    // may already be another one.
    call.hasViewport = hasDrawArea_;
    if (hasDrawArea_) call.viewport = viewport_;
    if (window_)
        window_->Add(call, std::move(texture));
    else
        WindowFrame::Run(renderer_, call);
}

void Graphics::IssueCopy(const Texture& texture, SDL_Texture* native, const SDL_Rect* part,
                         const SDL_FRect& target, Color tint, double angle, int flip) {
    DrawCall call;
    call.kind = DrawCall::Kind::Copy;
    call.texture = native;
    // UpdateTexture raises the version, so two calls that match in all else can still be told
    // apart when the pixels changed between them.
    call.textureVersion = texture.version();
    SetColour(call, tint);
    if (part) {
        call.hasSource = true;
        call.source = {part->x, part->y, part->w, part->h};
    }
    call.target = {target.x, target.y, target.w, target.h};
    call.angle = angle;
    call.flip = static_cast<std::uint8_t>(flip);
    // A queued call needs the texture's owner with it, while an offscreen call runs before the
    // caller's reference can go. shared_from_this requires a texture held by a shared_ptr, as
    // those made through Keep are.
    Issue(call, window_ ? std::const_pointer_cast<Texture>(texture.shared_from_this()) : nullptr);
}

void Graphics::Clear(Color color) {
    DrawCall call;
    call.kind = DrawCall::Kind::Clear;
    SetColour(call, color);
    Issue(call);
}

void Graphics::FillRect(Rect rect, Color color) {
    DrawCall call;
    call.kind = DrawCall::Kind::Fill;
    SetColour(call, color);
    // SDL places a rectangle by its upper edge, which is y + height while y runs up.
    call.target = {rect.x, ToSdlY(rect.y + rect.height), rect.width, rect.height};
    Issue(call);
}

void Graphics::DrawTexture(const Texture& texture, Vector2 center, Vector2 size,
                           const QuadStyle& style) {
    if (!texture.Alive() || size.x == 0 || size.y == 0) return;
    // A negative size mirrors the picture, and two mirrorings cancel: flipX together with a
    // negative width draws it the right way round.
    const bool flipX = style.flipX != (size.x < 0);
    const bool flipY = style.flipY != (size.y < 0);
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    // The centre is converted first, and half the height is then taken off in SDL's direction to
    // reach the top edge.
    const SDL_FRect dst{center.x - w * 0.5f, ToSdlY(center.y) - h * 0.5f, w, h};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool copied = style.rotation == 0 && flip == 0;
    // Unstretched (a text's picture): SDL would only copy it, which the device does in memory.
    if (copied && w == static_cast<float>(texture.Width()) &&
        h == static_cast<float>(texture.Height()) &&
        BlendInMemory(texture, {0, 0, texture.Width(), texture.Height()}, dst.x, dst.y, style.tint))
        return;
    // SDL turns clockwise on its y-down screen, which is counter-clockwise negated for us.
    if (style.rotation != 0 &&
        BlendTurnedInMemory(texture, dst, -style.rotation, flipX, flipY, style.tint))
        return;
    // What is left goes through SDL: all drawing to a window, and offscreen a picture stretched or
    // mirrored without a turn, or one the memory paths declined.
    SDL_Texture* native = texture.Native();
    if (!native) return;
    IssueCopy(texture, native, nullptr, dst, style.tint, copied ? 0.0 : -style.rotation, flip);
}

void Graphics::CopyTexturePart(const Texture& texture, PixelBox part, Vector2 corner, Color tint) {
    if (!texture.Alive() || part.width <= 0 || part.height <= 0) return;
    const float w = static_cast<float>(part.width), h = static_cast<float>(part.height);
    // `corner` is the lower-left one, so the part's height is added before the conversion to get
    // its top.
    const SDL_FRect target{corner.x, ToSdlY(corner.y + h), w, h};
    if (BlendInMemory(texture, part, target.x, target.y, tint)) return;
    SDL_Texture* native = texture.Native();
    if (!native) return;
    const SDL_Rect source{part.x, part.y, part.width, part.height};
    IssueCopy(texture, native, &source, target, tint);
}

std::optional<PixelScreen> Graphics::PixelsInMemory() {
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    // A window has no surface to write to, and with a logical size SDL scales what it draws, so a
    // game pixel would not be one surface pixel.
    if (!surface_ || logicalW > 0) return std::nullopt;
    SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    const Vector2 size = Size();
    const int areaLeft = hasDrawArea_ ? static_cast<int>(drawArea_.x) : 0;
    const int areaBottom = hasDrawArea_ ? static_cast<int>(drawArea_.y) : 0;
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    // On a surface 720 high, an area with bottom 100 and height 200 starts at row 720 - 300 = 420.
    const int top = surface_->h - (areaBottom + height);  // the screen's rows run down
    // SDL gives the pitch in bytes; the pointer below steps in whole 32-bit pixels.
    const int pitch = surface_->pitch / 4;
    return PixelScreen{
        static_cast<std::uint32_t*>(surface_->pixels) + static_cast<long>(top) * pitch + areaLeft,
        pitch, width, height};
}

bool Graphics::BlendTurnedInMemory(const Texture& texture, const SDL_FRect& target,
                                   double degreesClockwise, bool flipX, bool flipY, Color tint) {
    // No pixels in memory means SDL alone has them, as with a streaming texture. False tells the
    // caller to draw through SDL; true means the picture is drawn and must not be drawn again.
    if (!surface_ || texture.Pixels().empty()) return false;
    const std::optional<PixelScreen> screen = PixelsInMemory();
    if (!screen) return false;
    // The target is given by its upper-left corner, while the turn is about the centre, so half
    // the size is added.
    const TurnedPlace place{target.x + 0.5f * target.w,
                            target.y + 0.5f * target.h,
                            target.w,
                            target.h,
                            degreesClockwise,
                            flipX,
                            flipY};
    BlendTurnedPixels(texture.Pixels().data(), texture.Width(), texture.Height(), screen->topLeft,
                      screen->pitch, screen->width, screen->height, place, Rgba8::From(tint));
    return true;
}

bool Graphics::BlendInMemory(const Texture& texture, PixelBox part, float left, float top,
                             Color tint) {
    if (!surface_ || texture.Pixels().empty()) return false;
    if (part.x < 0 || part.y < 0 || part.x + part.width > texture.Width() ||
        part.y + part.height > texture.Height())
        return false;  // SDL clips the part to the picture and stretches what is left
    const std::optional<PixelScreen> screen = PixelsInMemory();
    if (!screen) return false;
    // The whole pixel SDL's software renderer puts the corner on: it cuts the fraction off the
    // corner's place in the draw area (towards zero).
    int x = static_cast<int>(left), y = static_cast<int>(top);
    // What reaches past the draw area's edges is cut off, as SDL cuts it: a full-width band's
    // picture is a pixel wider than the screen for its soft edge.
    const int cutLeft = std::max(-x, 0), cutTop = std::max(-y, 0);
    // All four cuts are measured from the unchanged place and size, before any is applied. A part
    // 1281 wide at x 0 on a screen of 1280 loses 1 column on the right; one at x -5 loses 5 on the
    // left.
    const int cutRight = std::max(x + part.width - screen->width, 0);
    const int cutBottom = std::max(y + part.height - screen->height, 0);
    part = {part.x + cutLeft, part.y + cutTop, part.width - cutLeft - cutRight,
            part.height - cutTop - cutBottom};
    // The place moves by as much as the source did, so the pixels that remain stay where they
    // were.
    x += cutLeft;
    y += cutTop;
    if (part.width <= 0 || part.height <= 0) return true;  // wholly outside: nothing to draw
    const std::uint32_t* from =
        texture.Pixels().data() + static_cast<long>(part.y) * texture.Width() + part.x;
    std::uint32_t* onto = screen->topLeft + static_cast<long>(y) * screen->pitch + x;
    BlendTintedPixels(from, texture.Width(), onto, screen->pitch, part.width, part.height,
                      Rgba8::From(tint));
    return true;
}

void Graphics::DrawFullScreen(const Texture& texture, ScreenFit fit, Color tint) {
    SDL_Texture* native = texture.Native();
    if (!native) return;
    const Vector2 screen = Size();
    // The result is centred, so it is the same with y up or down and needs no conversion.
    const SDL_FRect dst = FitRect(static_cast<float>(texture.Width()),
                                  static_cast<float>(texture.Height()), screen.x, screen.y, fit);
    IssueCopy(texture, native, nullptr, dst, tint);
}

// Offscreen calls have already run by now, so there is nothing to wait for and the answer is true.
bool Graphics::Present() { return !window_ || window_->Present(renderer_); }

bool Graphics::ShownInParts() const { return window_ && window_->drewChangesOnly(); }

void Graphics::Redraw() {
    if (window_) window_->Invalidate();
}

// Takes ownership of `native`. Blending and linear scaling are set here once for each texture that
// comes from SDL ready made.
TexturePtr Graphics::Adopt(SDL_Texture* native, int width, int height, bool streaming) {
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    return Keep(std::make_shared<Texture>(native, width, height, streaming));
}

TexturePtr Graphics::Keep(TexturePtr texture) {
    // Forget textures that died already, so the list stays as long as the live set.
    if (textures_.size() >= 64 && textures_.size() == textures_.capacity()) {
        // Runs only when the next push_back would have to grow the vector, so most textures are
        // added without a sweep through the list.
        std::erase_if(textures_, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
    }
    textures_.push_back(texture);
    return texture;
}

TexturePtr Graphics::CreateTexture(const Bitmap& image) {
    if (image.Empty()) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(image.Width()) *
                                      static_cast<size_t>(image.Height()));
    // RGBA32 names the order of bytes in memory and ARGB8888 the order within a 32-bit number,
    // hence the conversion. Both take four bytes a pixel, so one pitch serves source and target.
    SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Data(),
                      image.Pitch(), kPictureFormat, pixels.data(), image.Pitch());
    return MakeTexture(std::move(pixels), image.Width(), image.Height());
}

TexturePtr Graphics::MakeTexture(std::vector<std::uint32_t> pixels, int width, int height) {
    // Offscreen the pixels move into the texture and stay readable there, which is what the
    // blending in memory and TintedCopyInMemory depend on.
    if (IsOffscreen())
        return Keep(std::make_shared<Texture>(renderer_, std::move(pixels), width, height));
    SDL_Texture* native =
        SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!native || SDL_UpdateTexture(native, nullptr, pixels.data(), width * 4) != 0) {
        Log::Errorf("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        // A texture that was created but could not be filled is destroyed here, as no one else has
        // it yet.
        if (native) SDL_DestroyTexture(native);
        return nullptr;
    }
    return Adopt(native, width, height, false);
}

TexturePtr Graphics::TintedCopy(const Texture& texture, Color tint) {
    // Pixels at hand are tinted by plain arithmetic; otherwise the renderer has to draw the source
    // into a new texture.
    if (!texture.Pixels().empty()) return TintedCopyInMemory(texture, tint);
    SDL_Texture* source = texture.Native();
    SDL_Texture* copy = source
                            ? SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET,
                                                texture.Width(), texture.Height())
                            : nullptr;
    if (!copy) return nullptr;
    // Copied without blending, so the tinted pixels replace the new texture's, alpha and all.
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    const bool drawn = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (drawn) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        ApplyTint(source, tint);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
        // Back to the mode Adopt gave it, or later draws of the source would overwrite what lies
        // behind its transparent parts.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    }
    // Restored on failure too, and before `copy` is destroyed, so that texture is not the current
    // target when it goes.
    SDL_SetRenderTarget(renderer_, screen);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return Adopt(copy, texture.Width(), texture.Height(), false);
}

TexturePtr Graphics::TintedCopyInMemory(const Texture& texture, Color tint) {
    // SDL's own rule for a tinted copy without blending: each channel × its tint / 255.
    const std::uint32_t mod[4] = {ToByte(tint.b), ToByte(tint.g), ToByte(tint.r), ToByte(tint.a)};
    std::vector<std::uint32_t> pixels(texture.Pixels());
    for (std::uint32_t& pixel : pixels) {
        std::uint32_t tinted = 0;
        for (int channel = 0; channel < 4; ++channel) {
            // Channel 0 is the lowest byte, blue in this layout, which is why `mod` runs blue,
            // green, red, alpha. A value of 200 with a tint of 128 gives 25600 / 255 = 100, the
            // fraction dropped.
            const std::uint32_t value = (pixel >> (8 * channel)) & 0xffu;
            tinted |= (value * mod[channel] / 255u) << (8 * channel);
        }
        pixel = tinted;
    }
    return MakeTexture(std::move(pixels), texture.Width(), texture.Height());
}

TexturePtr Graphics::CreateStreamingTexture(int width, int height) {
    // Made as RGBA32, unlike the other pictures, so UpdateTexture can pass on RGBA bytes without
    // converting them. A size that is not positive ends in the same error as a failed creation.
    SDL_Texture* native = width > 0 && height > 0
                              ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                  SDL_TEXTUREACCESS_STREAMING, width, height)
                              : nullptr;
    if (!native) {
        Log::Errorf("Cannot create a {}x{} streaming texture: {}", width, height, SDL_GetError());
        return nullptr;
    }
    return Adopt(native, width, height, true);
}

bool Graphics::UpdateTexture(Texture& texture, const std::uint8_t* rgba, int pitch) {
    // Each row must supply at least width * 4 bytes; a larger pitch is fine and means padding
    // between rows.
    if (!texture.Native() || !rgba || pitch < texture.Width() * 4) return false;
    // The window's frame list holds its calls until the frame ends: the last frame's copy of this
    // texture must reach the back buffer with the pixels it was given then.
    if (window_) window_->DrawPending(renderer_);
    // Calls issued from here on carry the new number and so differ from those drawn with the old
    // pixels.
    ++texture.version_;
    return SDL_UpdateTexture(texture.Native(), nullptr, rgba, pitch) == 0;
}

Bitmap Graphics::ReadPixels() const {
    // Calls still waiting in the frame list would be missing from the picture, so they are drawn
    // first.
    if (window_) window_->DrawPending(renderer_);
    // SDL reads inside its viewport and logical scaling: both step aside for the read.
    int logicalW = 0, logicalH = 0, w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Bitmap image(w, h);
    // A screen without pixels counts as read and gives an empty picture without an error line.
    const bool read =
        image.Empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              image.Data(), image.Pitch()) == 0;
    if (!read) Log::Errorf("Cannot read the screen back: {}", SDL_GetError());
    if (logicalW > 0 && logicalH > 0) SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
    // Comes after the logical size, because SDL resets the viewport whenever that is set.
    if (hasDrawArea_) SDL_RenderSetViewport(renderer_, &viewport);
    return read ? image : Bitmap{};
}

bool Graphics::SavePNG(const std::string& path) const {
    const Bitmap image = ReadPixels();
    return ImageFile::SavePNG(image, path);
}

int Graphics::LiveTextureCount() const {
    // Expired entries stay in the list until Keep sweeps them, so its length alone would count too
    // many.
    return static_cast<int>(
        std::count_if(textures_.begin(), textures_.end(),
                      [](const std::weak_ptr<Texture>& w) { return !w.expired(); }));
}

}  // namespace upshot
