#include "platform/render/WindowFrame.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/base/Math.h"

namespace upshot {
namespace {
using Box = DrawCall::FloatBox;

// A frame changed in more than this share of the window is drawn whole, straight to the window:
// copying the kept picture as well would cost more than it saves.
constexpr float kSmallShare = 0.25f;

Box Union(const Box& a, const Box& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

Box Grown(const Box& box, float margin) {
    return {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The smallest box of whole pixels around `box`.
SDL_Rect WholePixels(const Box& box) {
    const int x = static_cast<int>(std::floor(box.x)), y = static_cast<int>(std::floor(box.y));
    return {x, y, static_cast<int>(std::ceil(box.x + box.w)) - x,
            static_cast<int>(std::ceil(box.y + box.h)) - y};
}

void SetViewport(SDL_Renderer* renderer, const DrawCall& call) {
    const SDL_Rect viewport{call.viewport.x, call.viewport.y, call.viewport.w, call.viewport.h};
    SDL_RenderSetViewport(renderer, call.hasViewport ? &viewport : nullptr);
}

// Draws after SetViewport; a clear paints the whole output, ignoring the viewport.
void Draw(SDL_Renderer* renderer, const DrawCall& call) {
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
            if (call.angle == 0 && call.flip == 0)
                SDL_RenderCopyF(renderer, call.texture, part, &target);
            else
                SDL_RenderCopyExF(renderer, call.texture, part, &target, call.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(call.flip));
            return;
        }
    }
}

// Draws `call` inside `clip` only (SDL pixels of the whole output, y down). SDL's clear ignores the
// clip, so a clear becomes a fill of the clip with the colour as it stands, unblended.
void DrawInside(SDL_Renderer* renderer, const DrawCall& call, const SDL_Rect& clip) {
    if (call.kind == DrawCall::Kind::Clear) {
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, &clip);
        const std::uint8_t* c = call.rgba;
        SDL_SetRenderDrawColor(renderer, c[0], c[1], c[2], c[3]);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SetViewport(renderer, call);
    // SDL's clip is relative to the viewport.
    const SDL_Rect inside{clip.x - (call.hasViewport ? call.viewport.x : 0),
                          clip.y - (call.hasViewport ? call.viewport.y : 0), clip.w, clip.h};
    SDL_RenderSetClipRect(renderer, &inside);
    Draw(renderer, call);
}

Box OutputBox(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

// How far past its box a call may change pixels, in output units: SDL's rounding to window
// pixels and the filtering of a scaled copy reach one window pixel; two are kept.
float Margin(SDL_Renderer* renderer) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const float scale = std::min(sx, sy);
    return scale > 0 ? 2 / scale : 2;
}
}  // namespace

std::optional<Box> DrawCall::Reach() const {
    if (kind == Kind::Clear) return std::nullopt;
    Box box = target;
    if (kind == Kind::Copy && angle != 0) {
        // Turned about its centre: the box around the turned quad.
        const float turn = static_cast<float>(angle) * kDegToRad;
        const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
        const float halfW = 0.5f * (target.w * c + target.h * s),
                    halfH = 0.5f * (target.w * s + target.h * c);
        const float cx = target.x + 0.5f * target.w, cy = target.y + 0.5f * target.h;
        box = {cx - halfW, cy - halfH, 2 * halfW, 2 * halfH};
    }
    if (hasViewport) {
        box.x += static_cast<float>(viewport.x);
        box.y += static_cast<float>(viewport.y);
    }
    return box;
}

WindowFrame::~WindowFrame() {
    if (picture_) SDL_DestroyTexture(picture_);
}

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
    const bool keptBefore = kept_;
    const bool inParts = FindSmallChanges(renderer) && DrawChangedParts(renderer);
    if (!inParts) {
        DrawPending(renderer);
        kept_ = false;  // the kept picture is a frame behind
    }
    drewChangesOnly_ = inParts && keptBefore;
    ShowFrame(renderer);
    return true;
}

void WindowFrame::ShowFrame(SDL_Renderer* renderer) {
    SDL_RenderPresent(renderer);
    calls_.swap(shown_);
    textures_.swap(shownTextures_);
    calls_.clear();
    textures_.clear();
    drawn_ = 0;
    redraw_ = false;
}

bool WindowFrame::FindSmallChanges(SDL_Renderer* renderer) {
    changed_.clear();
    if (redraw_ || drawn_ != 0 || calls_.size() != shown_.size()) return false;
    const float margin = Margin(renderer);
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i] == shown_[i]) continue;
        const std::optional<Box> now = calls_[i].Reach(), before = shown_[i].Reach();
        if (!now || !before) return false;
        // Parts that touch become one, so no pixel is drawn twice.
        Box part = Grown(Union(*now, *before), margin);
        for (size_t j = 0; j < changed_.size();) {
            if (!Overlap(part, changed_[j])) {
                ++j;
                continue;
            }
            part = Union(part, changed_[j]);
            changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(j));
            j = 0;
        }
        changed_.push_back(part);
    }
    const Box output = OutputBox(renderer);
    float area = 0;
    for (const Box& part : changed_) area += part.w * part.h;
    return !changed_.empty() && area <= kSmallShare * output.w * output.h;
}

bool WindowFrame::MakeKeptPicture(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    int keptW = 0, keptH = 0;
    if (picture_ && SDL_QueryTexture(picture_, nullptr, nullptr, &keptW, &keptH) == 0 &&
        keptW == w && keptH == h)
        return true;
    if (picture_) SDL_DestroyTexture(picture_);
    kept_ = false;
    picture_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!picture_) return false;
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    return true;
}

bool WindowFrame::DrawChangedParts(SDL_Renderer* renderer) {
    if (!MakeKeptPicture(renderer)) return false;
    // The window's scaling of the game's screen to its pixels, which the kept picture takes too.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const float margin = Margin(renderer);
    if (SDL_SetRenderTarget(renderer, picture_) != 0) return false;
    SDL_RenderSetScale(renderer, sx, sy);
    if (kept_) {
        for (const Box& part : changed_) {
            const SDL_Rect clip = WholePixels(part);
            for (const DrawCall& call : calls_) {
                const std::optional<Box> reach = call.Reach();
                if (!reach || Overlap(Grown(*reach, margin), part))
                    DrawInside(renderer, call, clip);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        for (const DrawCall& call : calls_) Run(renderer, call);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    kept_ = true;
    int w = 0, h = 0;
    SDL_QueryTexture(picture_, nullptr, nullptr, &w, &h);
    SDL_RenderSetViewport(renderer, nullptr);
    const SDL_FRect whole{0, 0, static_cast<float>(w) / sx, static_cast<float>(h) / sy};
    SDL_RenderCopyF(renderer, picture_, nullptr, &whole);
    return true;
}

void WindowFrame::Run(SDL_Renderer* renderer, const DrawCall& call) {
    SetViewport(renderer, call);
    Draw(renderer, call);
}

}  // namespace upshot
