#pragma once
// A window's frame, kept as a list of SDL drawing calls until it is shown. A frame that asks for
// exactly what the window shows already (a still start screen, a pause menu) is dropped instead
// of drawn and presented again: the window keeps its picture and the processor sleeps. A frame
// that differs from the one shown in a small part only (a star twinkling on the start screen) is
// drawn there only, over a copy of the picture shown kept in a texture of the window's size.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace upshot {

/// One SDL call of a frame, with every value it depends on, so two frames compare call by call.
struct DrawCall {
    enum class Kind : std::uint8_t { Clear, Fill, Copy };
    struct IntBox {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const IntBox&) const = default;
    };
    struct FloatBox {
        float x = 0, y = 0, w = 0, h = 0;
        bool operator==(const FloatBox&) const = default;
    };

    Kind kind = Kind::Clear;
    bool hasViewport = false;   ///< drawn inside `viewport` (SDL pixels), else the whole output
    bool hasSource = false;     ///< a part of the texture, else all of it
    std::uint8_t flip = 0;      ///< SDL_RendererFlip
    std::uint8_t rgba[4] = {};  ///< the clear or fill colour, or the texture's tint
    SDL_Texture* texture = nullptr;
    std::uint64_t textureVersion = 0;  ///< the texture's pixels, rewritten ones (video) counted
    IntBox viewport, source;
    FloatBox target;   ///< SDL pixels, y down
    double angle = 0;  ///< degrees, clockwise as SDL turns

    bool operator==(const DrawCall&) const = default;

    /// The box of the output (SDL pixels, y down) the call may change; none for a clear, which
    /// changes all of it.
    std::optional<FloatBox> Reach() const;
};

class WindowFrame {
public:
    WindowFrame() = default;
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;
    ~WindowFrame();

    /// Adds a call to the frame; `texture` (a copy's) stays alive until the frame is no longer
    /// shown.
    void Add(const DrawCall& call, TexturePtr texture = nullptr);
    /// Draws the calls added since the last draw into SDL's back buffer (reading the screen back
    /// needs them there).
    void DrawPending(SDL_Renderer* renderer);
    /// Ends the frame: draws and presents it, or drops it when it is the picture shown already
    /// and nothing asked for a redraw. True when it was presented.
    bool Present(SDL_Renderer* renderer);
    /// The last frame shown was drawn only where it changed, over the kept picture.
    bool drewChangesOnly() const { return drewChangesOnly_; }
    /// The next frame is presented whole even if it matches (the window's pixels were lost or
    /// rescaled).
    void Invalidate() {
        redraw_ = true;
        kept_ = false;
    }

    /// Runs one call on SDL at once (the offscreen device draws without a list).
    static void Run(SDL_Renderer* renderer, const DrawCall& call);

private:
    /// Finds the parts of the output where this frame differs from the one shown (`changed_`);
    /// true when they are small enough to be worth drawing alone.
    bool FindSmallChanges(SDL_Renderer* renderer);
    /// Brings the kept picture up to this frame (only the changed parts of it when it held the
    /// last one) and copies it to the back buffer. False when SDL has no texture to draw into.
    bool DrawChangedParts(SDL_Renderer* renderer);
    bool MakeKeptPicture(SDL_Renderer* renderer);
    void ShowFrame(SDL_Renderer* renderer);

    std::vector<DrawCall> calls_, shown_;
    std::vector<TexturePtr> textures_, shownTextures_;  ///< what the calls draw from, kept alive
    size_t drawn_ = 0;    ///< calls of this frame already in the back buffer
    bool redraw_ = true;  ///< nothing is shown yet
    SDL_Texture* picture_ =
        nullptr;         ///< the picture shown, kept (window pixels) for changes in a part
    bool kept_ = false;  ///< `picture_` holds the frame shown
    bool drewChangesOnly_ = false;
    std::vector<DrawCall::FloatBox> changed_;  ///< apart from each other, grown by a margin
};

}  // namespace upshot
