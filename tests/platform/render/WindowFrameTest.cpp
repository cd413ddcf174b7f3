#include "platform/render/WindowFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace upshot {
namespace {

// A window on SDL's dummy driver (software renderer, no display) 64 × 48 pixels showing a game
// screen of 128 × 96: drawing is scaled by a half, as a small window shows the game's screen.
struct TestWindow {
    TestWindow() {
        window = SDL_CreateWindow("test", 0, 0, 64, 48, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetLogicalSize(renderer, 128, 96);
        // Half see-through, changing across and down: a change shows wherever a call is missed.
        std::vector<std::uint32_t> pixels(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels[y * 16 + x] = 0x80000000u | static_cast<std::uint32_t>(x * 16) << 16 |
                                     static_cast<std::uint32_t>(y * 16) << 8 | 0x40u;
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 16 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~TestWindow() {
        frame.reset();
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    DrawCall Copy(float x, float y, float w, float h, double angle = 0,
                  std::uint8_t alpha = 255) const {
        DrawCall call;
        call.kind = DrawCall::Kind::Copy;
        call.texture = texture;
        call.rgba[0] = call.rgba[1] = call.rgba[2] = 255;
        call.rgba[3] = alpha;
        call.target = {x, y, w, h};
        call.angle = angle;
        return call;
    }

    std::vector<std::uint32_t> Screen() const {
        std::vector<std::uint32_t> pixels(64 * 48);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 64 * 4);
        SDL_RenderSetLogicalSize(renderer, 128, 96);
        return pixels;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<WindowFrame> frame = std::make_unique<WindowFrame>();
};

struct Scene {
    float starX = 20;
    std::uint8_t starAlpha = 255;
    double turn = 30;
    int areaSpriteX = 4;
};

void Add(TestWindow& to, const Scene& scene) {
    DrawCall clear;
    clear.rgba[0] = 10, clear.rgba[1] = 20, clear.rgba[2] = 90, clear.rgba[3] = 255;
    to.frame->Add(clear);
    to.frame->Add(to.Copy(-8, -8, 144, 112));  // a backdrop larger than the screen
    to.frame->Add(to.Copy(scene.starX, 12.5f, 11, 9, 0, scene.starAlpha));
    to.frame->Add(to.Copy(80, 50, 20, 14, scene.turn));
    to.frame->Add(to.Copy(scene.starX + 3, 15, 8, 8));  // over the star, drawn after it
    DrawCall inArea = to.Copy(static_cast<float>(scene.areaSpriteX), 4, 10, 10);
    inArea.hasViewport = true;
    inArea.viewport = {60, 70, 40, 20};
    to.frame->Add(inArea);
}

class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// A frame that changes a few small things is drawn only there, and the window shows exactly the
// picture a whole redraw of that frame gives: every call under a change, turned or in a draw
// area, is drawn again in order over the kept picture, and nothing outside the change is touched.
TEST_F(WindowFrameTest, AFrameDrawnWhereItChangedShowsWhatAWholeRedrawShows) {
    TestWindow window, whole;  // `whole` draws every frame whole
    ASSERT_NE(window.texture, nullptr) << SDL_GetError();
    ASSERT_NE(whole.texture, nullptr) << SDL_GetError();
    Add(window, {});
    ASSERT_TRUE(window.frame->Present(window.renderer));
    const std::vector<Scene> changes = {
        {.starX = 20.5f},  // the first small change fills the kept picture
        {.starX = 21.5f},
        {.starX = 21.5f, .starAlpha = 120},
        {.starX = 21.5f, .starAlpha = 120, .turn = 47},
        {.starX = 30, .starAlpha = 120, .turn = 47, .areaSpriteX = 13},
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        Add(window, changes[i]);
        ASSERT_TRUE(window.frame->Present(window.renderer));
        EXPECT_EQ(window.frame->drewChangesOnly(), i > 0) << "change " << i;
        whole.frame->Invalidate();
        Add(whole, changes[i]);
        ASSERT_TRUE(whole.frame->Present(whole.renderer));
        EXPECT_EQ(window.Screen(), whole.Screen()) << "change " << i;
    }
    // A change over much of the screen, or a new clear colour, is drawn whole.
    Add(window, {.starX = 30, .starAlpha = 120, .turn = 47, .areaSpriteX = 13});
    DrawCall wide = window.Copy(0, 0, 100, 80);
    window.frame->Add(wide);
    ASSERT_TRUE(window.frame->Present(window.renderer));
    EXPECT_FALSE(window.frame->drewChangesOnly());
    window.frame->Add(DrawCall{});
    ASSERT_TRUE(window.frame->Present(window.renderer));
    EXPECT_FALSE(window.frame->drewChangesOnly());
}

}  // namespace
}  // namespace upshot
