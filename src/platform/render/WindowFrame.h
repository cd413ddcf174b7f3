#pragma once
// A window's frame, kept as a list of SDL drawing calls until it is shown. A frame that asks for
// exactly what the window shows already (a still start screen, a pause menu) is dropped instead
// of drawn and presented again: the window keeps its picture and the processor sleeps.
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

struct SDL_Renderer;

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
    bool hasViewport = false;  ///< drawn inside `viewport` (SDL pixels), else the whole output
    bool hasSource = false;    ///< a part of the texture, else all of it
    std::uint8_t flip = 0;     ///< SDL_RendererFlip
    std::uint8_t rgba[4] = {};  ///< the clear or fill colour, or the texture's tint
    SDL_Texture* texture = nullptr;
    std::uint64_t textureVersion = 0;  ///< the texture's pixels, rewritten ones (video) counted
    IntBox viewport, source;
    FloatBox target;  ///< SDL pixels, y down
    double angle = 0;  ///< degrees, clockwise as SDL turns

    bool operator==(const DrawCall&) const = default;
};

class WindowFrame {
public:
    /// Adds a call to the frame; `texture` (a copy's) stays alive until the frame is no longer shown.
    void Add(const DrawCall& call, TexturePtr texture = nullptr);
    /// Draws the calls added since the last draw into SDL's back buffer (reading the screen back
    /// needs them there).
    void DrawPending(SDL_Renderer* renderer);
    /// Ends the frame: draws and presents it, or drops it when it is the picture shown already
    /// and nothing asked for a redraw. True when it was presented.
    bool Present(SDL_Renderer* renderer);
    /// The next frame is presented even if it matches (the window's pixels were lost or rescaled).
    void Invalidate() { redraw_ = true; }

    /// Runs one call on SDL at once (the offscreen device draws without a list).
    static void Run(SDL_Renderer* renderer, const DrawCall& call);

private:
    std::vector<DrawCall> calls_, shown_;
    std::vector<TexturePtr> textures_, shownTextures_;  ///< what the calls draw from, kept alive
    size_t drawn_ = 0;     ///< calls of this frame already in the back buffer
    bool redraw_ = true;   ///< nothing is shown yet
};

}  // namespace upshot
