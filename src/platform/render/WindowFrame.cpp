#include "platform/render/WindowFrame.h"

#include <SDL.h>

namespace upshot {

void WindowFrame::Add(const DrawCall& call, TexturePtr texture) {
    calls_.push_back(call);
    if (texture) textures_.push_back(std::move(texture));
}

void WindowFrame::DrawPending(SDL_Renderer* renderer) {
    for (; drawn_ < calls_.size(); ++drawn_) Run(renderer, calls_[drawn_]);
}

bool WindowFrame::Present(SDL_Renderer* renderer) {
    // A frame partly drawn already (the screen was read back) has left the shown picture behind.
    if (!redraw_ && drawn_ == 0 && calls_ == shown_) {
        calls_.clear();
        textures_.clear();
        return false;
    }
    DrawPending(renderer);
    SDL_RenderPresent(renderer);
    calls_.swap(shown_);
    textures_.swap(shownTextures_);
    calls_.clear();
    textures_.clear();
    drawn_ = 0;
    redraw_ = false;
    return true;
}

void WindowFrame::Run(SDL_Renderer* renderer, const DrawCall& call) {
    const SDL_Rect viewport{call.viewport.x, call.viewport.y, call.viewport.w, call.viewport.h};
    SDL_RenderSetViewport(renderer, call.hasViewport ? &viewport : nullptr);
    const std::uint8_t* c = call.rgba;
    const SDL_FRect target{call.target.x, call.target.y, call.target.w, call.target.h};
    switch (call.kind) {
        case DrawCall::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, c[0], c[1], c[2], c[3]);
            SDL_RenderClear(renderer);
            return;
        case DrawCall::Kind::Fill:
            SDL_SetRenderDrawColor(renderer, c[0], c[1], c[2], c[3]);
            SDL_RenderFillRectF(renderer, &target);
            return;
        case DrawCall::Kind::Copy: {
            SDL_SetTextureColorMod(call.texture, c[0], c[1], c[2]);
            SDL_SetTextureAlphaMod(call.texture, c[3]);
            const SDL_Rect source{call.source.x, call.source.y, call.source.w, call.source.h};
            const SDL_Rect* part = call.hasSource ? &source : nullptr;
            if (call.angle == 0 && call.flip == 0) SDL_RenderCopyF(renderer, call.texture, part, &target);
            else
                SDL_RenderCopyExF(renderer, call.texture, part, &target, call.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(call.flip));
            return;
        }
    }
}

}  // namespace upshot
