/*
 * Draws small known pictures through the graphics device and reads the pixels back to check
 * position, colour, blending and scaling. Most tests use an offscreen device, and others open a
 * window on SDL's dummy driver to cover presenting and the skipping of unchanged frames. A third
 * group draws the same thing on both kinds of device and compares the results, because the two
 * blend along different paths. Screen coordinates start at the bottom left while bitmaps start at
 * the top left, so reads go through a helper wherever the screen's own coordinates are meant.
 * Devices must go before the window they draw into.
 */
#include "platform/render/Graphics.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "PixelCheck.h"
#include "platform/base/Log.h"
#include "platform/render/ImageFile.h"

namespace upshot {
namespace {
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics = Graphics::CreateOffscreen(64, 48);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without a check.
        ASSERT_NE(graphics, nullptr);
        graphics->Clear(Color::Black());
    }

    // A 20 × 10 texture: left half green, right half red, so turns and mirrors show.
    TexturePtr TwoToneTexture() {
        Bitmap image(20, 10, kGreen);
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x) image.Set(x, y, kRed);
        return graphics->CreateTexture(image);
    }

    // Reads the whole screen back on every call, with y counted from the bottom. Tests that look
    // at several points of one picture read it once and keep the bitmap.
    Rgba8 At(int x, int y) { return ScreenPixel(graphics->ReadPixels(), x, y); }

    std::unique_ptr<Graphics> graphics;
};

TEST_F(GraphicsTest, OffscreenHasItsSizeAndClearColour) {
    EXPECT_EQ(graphics->Width(), 64);
    EXPECT_EQ(graphics->Height(), 48);
    EXPECT_TRUE(graphics->IsOffscreen());
    graphics->Clear({0.2f, 0.4f, 0.6f, 1});
    const Bitmap screen = graphics->ReadPixels();
    ASSERT_EQ(screen.Width(), 64);
    ASSERT_EQ(screen.Height(), 48);
    // Two opposite corners and a point between them. The colours are 0.2, 0.4 and 0.6 of 255: 51,
    // 102 and 153.
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {30, 20}})
        EXPECT_TRUE(Near(screen.At(x, y), {51, 102, 153, 255}));
}

TEST_F(GraphicsTest, WorksWhateverTheVideoDriverSays) {
    // Names a driver that does not exist, so creating the device fails if it depends on SDL's
    // video part. The next setting puts the dummy driver back for later tests.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    auto other = Graphics::CreateOffscreen(8, 8);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_NE(other, nullptr);
    other->Clear(Color::White());
    EXPECT_EQ(other->ReadPixels().At(4, 4), kWhite);
}

TEST_F(GraphicsTest, OriginIsBottomLeft) {
    // Covers x 0 to 9 and y 0 to 4 counted from the bottom, so (9, 4) is the last white pixel and
    // (10, 0) and (0, 5) are the first ones outside.
    graphics->FillRect({0, 0, 10, 5}, Color::White());
    const Bitmap screen = graphics->ReadPixels();
    EXPECT_EQ(ScreenPixel(screen, 0, 0), kWhite);
    EXPECT_EQ(ScreenPixel(screen, 9, 4), kWhite);
    EXPECT_EQ(ScreenPixel(screen, 10, 0), kBlack);
    EXPECT_EQ(ScreenPixel(screen, 0, 5), kBlack);
    EXPECT_EQ(screen.At(0, 0), kBlack) << "the picture's top row is the screen's top";
    // Bitmap rows count from the top, so the screen's bottom row is row 47 of 48.
    EXPECT_EQ(screen.At(0, 47), kWhite);
}

TEST_F(GraphicsTest, FilledRectangleBlendsItsAlpha) {
    graphics->FillRect({20, 10, 10, 10}, {1, 1, 1, 0.5f});
    // Half of white over black is 127.5, hence the tolerance. The screen's own alpha stays at 255.
    EXPECT_TRUE(Near(At(25, 15), {128, 128, 128, 255}, 2));
    EXPECT_EQ(At(19, 15), kBlack);
}

TEST_F(GraphicsTest, TintMultipliesAndBlendsAQuad) {
    TexturePtr white = graphics->CreateTexture(Bitmap(4, 4, kWhite));
    ASSERT_NE(white, nullptr);
    graphics->DrawTexture(*white, {32, 24}, {16, 16}, {.tint = {1, 0.5f, 0, 0.5f}});
    // The tint turns white into (255, 128, 0), and half of that over black leaves (128, 64, 0).
    EXPECT_TRUE(Near(At(32, 24), {128, 64, 0, 255}, 2));
    // Centred at y 24 the quad covers y 16 up to 32, so 33 is just above it.
    EXPECT_EQ(At(32, 33), kBlack) << "the quad is 16 pixels tall, centred at y 24";
}

TEST_F(GraphicsTest, QuadTurnsCounterClockwiseAndMirrors) {
    TexturePtr texture = TwoToneTexture();
    ASSERT_NE(texture, nullptr);
    struct Case {
        const char* name;
        QuadStyle style;
        Vector2 size;
        Vector2 redAt, greenAt;  // offsets from the centre
    };
    // The unturned quad has red on its right, 5 units from the centre, the middle of that half. A
    // turn by 90 degrees carries that point to 5 above the centre, which is counter-clockwise with
    // y pointing up. A negative width must mirror just as flipX does.
    const Case cases[] = {
        {"unturned", {}, {20, 10}, {5, 0}, {-5, 0}},
        {"turned 90", {.rotation = 90}, {20, 10}, {0, 5}, {0, -5}},
        {"turned -90", {.rotation = -90}, {20, 10}, {0, -5}, {0, 5}},
        {"mirrored", {.flipX = true}, {20, 10}, {-5, 0}, {5, 0}},
        {"negative width", {}, {-20, 10}, {-5, 0}, {5, 0}},
    };
    const Vector2 center{32, 24};
    for (const Case& c : cases) {
        // Wipes the previous case, whose colours could otherwise pass for this one's.
        graphics->Clear(Color::Black());
        graphics->DrawTexture(*texture, center, c.size, c.style);
        const Bitmap screen = graphics->ReadPixels();
        const Vector2 red = center + c.redAt, green = center + c.greenAt;
        EXPECT_TRUE(Near(ScreenPixel(screen, int(red.x), int(red.y)), kRed, 8)) << c.name;
        EXPECT_TRUE(Near(ScreenPixel(screen, int(green.x), int(green.y)), kGreen, 8)) << c.name;
    }
}

TEST_F(GraphicsTest, StreamingTextureTakesRowsWithAPitch) {
    TexturePtr frame = graphics->CreateStreamingTexture(2, 2);
    ASSERT_NE(frame, nullptr);
    // Two pixels a row plus 8 bytes of padding, as a video decoder hands them over.
    const std::uint8_t rows[] = {255, 0, 0,   255, 255, 0, 0,   255, 9, 9, 9, 9, 9, 9, 9, 9,
                                 0,   0, 255, 255, 0,   0, 255, 255, 9, 9, 9, 9, 9, 9, 9, 9};
    // The pitch is 2 pixels of 4 bytes plus 8 bytes of padding, 16 in all. A pitch of 4 is less
    // than the 8 bytes of one row, so that update is refused and the picture from the first one
    // stays, as the reads below show.
    ASSERT_TRUE(graphics->UpdateTexture(*frame, rows, 16));
    EXPECT_FALSE(graphics->UpdateTexture(*frame, rows, 4))
        << "a pitch shorter than a row is refused";
    graphics->DrawFullScreen(*frame);
    // Both points lie well inside their own half of the stretched picture, away from the middle
    // where scaling may mix the rows.
    EXPECT_TRUE(Near(At(10, 40), kRed, 8)) << "the first row is the top";
    EXPECT_TRUE(Near(At(50, 5), {0, 0, 255, 255}, 8));
}

TEST_F(GraphicsTest, FullScreenContainKeepsTheAspectRatio) {
    TexturePtr square = graphics->CreateTexture(Bitmap(4, 4, kWhite));
    // The scale is the smaller of 64 / 4 and 48 / 4, so 12, which gives a 48-pixel square and bars
    // of (64 - 48) / 2 = 8 pixels. The point at x 4 falls in the left one.
    graphics->DrawFullScreen(*square, ScreenFit::Contain);
    EXPECT_EQ(At(32, 24), kWhite);
    EXPECT_EQ(At(4, 24), kBlack) << "a 48-pixel square leaves bars at the sides";
}

TEST_F(GraphicsTest, SavePngWritesWhatWasDrawn) {
    graphics->FillRect({0, 0, 32, 48}, {1, 0, 0, 1});
    const std::string path =
        (std::filesystem::temp_directory_path() / "upshot_graphics_test.png").string();
    ASSERT_TRUE(graphics->SavePNG(path));
    const std::optional<Bitmap> saved = ImageFile::Load(path);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Width(), 64);
    EXPECT_EQ(saved->At(0, 0), kRed);
    EXPECT_EQ(saved->At(63, 47), kBlack);
}

TEST_F(GraphicsTest, SaveToAnUnwritablePathIsOneErrorLine) {
    // The error count is shared by the process, so it has to start at zero for the check below.
    Log::Clear();
    EXPECT_FALSE(graphics->SavePNG("/no/such/folder/shot.png"));
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(GraphicsTest, TexturesOutlivingTheDeviceAreReleasedWithIt) {
    TexturePtr texture = graphics->CreateTexture(Bitmap(2, 2, kWhite));
    TexturePtr dropped = graphics->CreateTexture(Bitmap(2, 2, kWhite));
    // A texture dropped while its device lives is taken off the device's count.
    dropped.reset();
    EXPECT_EQ(graphics->LiveTextureCount(), 1);
    // The device goes first here. The handle outlives it with its native texture cleared but its
    // size still readable, so letting go of it later touches nothing of the device.
    graphics.reset();
    EXPECT_EQ(texture->Native(), nullptr);
    EXPECT_EQ(texture->Width(), 2);
}

/// A 40 × 30 window on SDL's dummy video driver, which needs no display.
class GraphicsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 40, 30, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // TearDown also runs when SetUp has failed, so there may be no window to destroy.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(GraphicsWindow, DrawsIntoAWindowOnTheDummyDriver) {
    {
        // Lives in a block of its own so that the device is gone before TearDown destroys the
        // window.
        auto graphics = Graphics::CreateForWindow(window);
        ASSERT_NE(graphics, nullptr);
        EXPECT_FALSE(graphics->IsOffscreen());
        EXPECT_EQ(graphics->Size(), Vector2(40, 30));
        graphics->Clear(Color::Black());
        graphics->FillRect({0, 0, 40, 15}, Color::White());
        // Read before Present, because SDL does not promise what the back buffer holds afterwards.
        EXPECT_EQ(ScreenPixel(graphics->ReadPixels(), 5, 5), kWhite);
        EXPECT_EQ(ScreenPixel(graphics->ReadPixels(), 5, 25), kBlack);
        graphics->Present();
    }
}

// A still screen costs nothing: a window's frame that asks for the picture it shows already is
// neither drawn nor presented, and any change (a colour, a texture's pixels, lost pixels) is.
TEST_F(GraphicsWindow, AFrameLikeTheOneShownIsNotDrawnAgain) {
    {
        auto graphics = Graphics::CreateForWindow(window);
        ASSERT_NE(graphics, nullptr);
        TexturePtr video = graphics->CreateStreamingTexture(2, 2);
        ASSERT_NE(video, nullptr);
        std::uint8_t pixels[16] = {};
        Color fill = Color::White();
        // Asks for the same list of drawing calls every time, with only the fill and the texture's
        // pixels open to change. Present returns whether the frame was really drawn, and that is
        // what the checks below look at. The draw area and the turn are part of the list, so they
        // must compare equal as well.
        auto frame = [&] {
            graphics->Clear(Color::Black());
            graphics->FillRect({0, 0, 40, 15}, fill);
            graphics->SetDrawArea({10, 10, 20, 10});
            graphics->DrawTexture(*video, {10, 5}, {4, 4}, {.rotation = 30});
            graphics->ClearDrawArea();
            return graphics->Present();
        };
        EXPECT_TRUE(frame()) << "the first frame";
        EXPECT_FALSE(frame()) << "the same frame again";
        EXPECT_FALSE(frame());
        fill = Color(1, 1, 1, 0.5f);
        EXPECT_TRUE(frame()) << "a fill of another colour";
        EXPECT_FALSE(frame());
        // The drawing calls stay as they were; new pixels in a texture must count as a change on
        // their own. The pitch is 2 pixels of 4 bytes.
        ASSERT_TRUE(graphics->UpdateTexture(*video, pixels, 8));
        EXPECT_TRUE(frame()) << "the video's next picture";
        EXPECT_FALSE(frame());
        // Nothing in the frame differs, but the request alone must force one drawing.
        graphics->Redraw();
        EXPECT_TRUE(frame()) << "the window's pixels lost";
        // The same calls now land at another scale, so the picture shown no longer fits them.
        graphics->SetLogicalSize(80, 60);
        EXPECT_TRUE(frame()) << "the window scaled anew";
        // This frame equals the beginning of the one before it. A comparison that stopped at the
        // end of the shorter list would miss the difference.
        graphics->Clear(Color::Black());
        EXPECT_TRUE(graphics->Present()) << "less drawn than before";
        // A screenshot asks for a redraw: the buffer read back holds the picture, not a stale one.
        frame();
        // Without this the second frame would be skipped as unchanged.
        graphics->Redraw();
        frame();
        // The fill is still white at half alpha over black, hence 128.
        const Rgba8 grey = ScreenPixel(graphics->ReadPixels(), 5, 5);
        EXPECT_NEAR(grey.r, 128, 1);
        EXPECT_EQ(grey.a, 255);
    }
}

// The offscreen device blends unscaled copies in memory itself; a window without a GPU leaves
// them to SDL. Both must draw the same picture, whatever part of the screen a copy reaches.
class InMemoryCopyTest : public ::testing::Test {
protected:
    // Larger than the 24x16 picture drawn in these tests, so a copy can lie wholly inside as well
    // as reach past an edge.
    static constexpr int kWidth = 40, kHeight = 30;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        bySdl = Graphics::CreateForWindow(window);
        inMemory = Graphics::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(bySdl && inMemory);
    }
    void TearDown() override {
        // Both devices go before the window, since one of them draws into it.
        bySdl.reset();
        inMemory.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// A picture of every kind of alpha (clear, opaque, between), colours from `seed`.
    static Bitmap Speckled(int width, int height, std::uint32_t seed) {
        Bitmap image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Unsigned arithmetic wraps by definition, so one seed gives the same picture on
                // every call, which both devices depend on.
                seed = seed * 1664525u + 1013904223u;
                const int i = y * width + x;
                // The order matters where both divisors fit: pixel 35 is clear, not opaque. Pixel
                // 7 is opaque, and pixel 8 takes its alpha from the top byte of the seed.
                const auto alpha = static_cast<std::uint8_t>(i % 5 == 0   ? 0
                                                             : i % 7 == 0 ? 255
                                                                          : seed >> 24);
                image.Set(
                    x, y,
                    {static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 13),
                     static_cast<std::uint8_t>(seed >> 18), alpha});
            }
        return image;
    }

    /// Draws a speckled ground, then `draw` with a speckled picture, on both devices; the
    /// screens' colours must agree to the bit (a window's screen keeps no alpha of its own).
    template <typename Draw>
    void ExpectSamePicture(const char* what, Draw draw) {
        Bitmap ground = Speckled(kWidth, kHeight, 7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ground.Set(x, y, {ground.At(x, y).r, ground.At(x, y).g, 0, 255});
        Bitmap screens[2];
        int index = 0;
        for (Graphics* device : {bySdl.get(), inMemory.get()}) {
            // The devices live through the whole test, so a draw area left by an earlier case
            // would cut this one's ground.
            device->ClearDrawArea();
            device->Clear(Color::Black());
            // A texture belongs to the device that made it, so each device gets its own from the
            // same bitmap.
            TexturePtr under = device->CreateTexture(ground);
            device->CopyTexturePart(*under, {0, 0, kWidth, kHeight}, {0, 0});
            TexturePtr picture = device->CreateTexture(Speckled(24, 16, 99));
            draw(*device, *picture);
            // Index 0 is the window's picture and index 1 the in-memory one, the order the failure
            // message below relies on.
            screens[index++] = device->ReadPixels();
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba8 a = screens[0].At(x, y), b = screens[1].At(x, y);
                // Stops at the first pixel that differs, where a plain expectation could print up
                // to 1200 lines.
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b)
                    << what << ": at " << x << ", " << y << " SDL drew " << a << ", the blend "
                    << b;
            }
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<Graphics> bySdl, inMemory;
};

TEST_F(InMemoryCopyTest, CopiesReachingPastTheEdgesAreCutAsSdlCutsThem) {
    // The corner is the copy's bottom left. At (-5, -3) the 24x16 picture loses 5 columns and 3
    // rows, and at (30, 20) a part of 22x15 reaches to 52 and 35 on a screen of 40x30. At x -30 it
    // ends at -6, so nothing may be drawn.
    const struct {
        const char* name;
        PixelBox part;
        Vector2 corner;
    } cases[] = {
        {"inside", {0, 0, 24, 16}, {8, 6}},
        {"a part, inside", {3, 2, 10, 9}, {1, 1}},
        {"past the left and bottom", {0, 0, 24, 16}, {-5, -3}},
        {"past the right and top", {2, 1, 22, 15}, {30, 20}},
        {"wider than the screen", {0, 0, 24, 16}, {-1, 4}},
        {"wholly outside", {0, 0, 24, 16}, {-30, 4}},
    };
    for (const auto& c : cases)
        ExpectSamePicture(c.name, [&](Graphics& device, const Texture& picture) {
            device.CopyTexturePart(picture, c.part, c.corner);
        });
    ExpectSamePicture("in a draw area", [](Graphics& device, const Texture& picture) {
        // The copy reaches beyond this box, so the cut must follow the draw area and not the edges
        // of the screen.
        device.SetDrawArea({6, 4, 20, 12});
        device.CopyTexturePart(picture, {0, 0, 24, 16}, {-3, 2});
    });
}

TEST_F(InMemoryCopyTest, TintedAndUnstretchedQuadsLandOnSdlsPixels) {
    // A label's picture: drawn as a quad of its own size, centred anywhere (SDL cuts the
    // fraction off its corner), tinted by the label's colour and fade.
    const struct {
        const char* name;
        Vector2 center;
        Color tint;
    } cases[] = {
        {"whole corner, untinted", {20, 15}, Color::White()},
        {"half-pixel corner, faded", {20.5f, 15.5f}, {1, 1, 1, 0.5f}},
        {"fractions, coloured", {13.3f, 9.8f}, {0.9f, 0.4f, 0.2f, 0.8f}},
        {"past the bottom-left edge", {3.7f, 2.2f}, {0.2f, 1, 0.6f, 1}},
        {"past the top-right edge", {36.4f, 27.6f}, {1, 1, 1, 0.3f}},
    };
    for (const auto& c : cases)
        ExpectSamePicture(c.name, [&](Graphics& device, const Texture& picture) {
            // The size equals the picture's own, so the quad is not stretched, which is what
            // allows a comparison to the bit.
            device.DrawTexture(picture, c.center, {24, 16}, {.tint = c.tint});
        });
    ExpectSamePicture("a tinted part in a draw area", [](Graphics& device, const Texture& picture) {
        device.SetDrawArea({6, 4, 20, 12});
        // Tint, a part of the picture and a draw area at once, then a second quad over the result,
        // so a small error in the first would carry into the second.
        device.CopyTexturePart(picture, {2, 3, 20, 12}, {-3, 2}, {0.5f, 0.7f, 1, 0.6f});
        device.DrawTexture(picture, {9.6f, 5.5f}, {24, 16}, {.tint = {1, 0.8f, 0.8f, 0.9f}});
    });
}

// A turned sprite is blended in memory too, read between the picture's pixels as SDL's smoothed
// turn reads it: the same picture in the same place, whatever the turn, mirror, stretch or tint,
// up to the rounding of two ways of reading between pixels.
TEST_F(InMemoryCopyTest, TurnedQuadsLandWhereSdlTurnsThem) {
    // A smooth picture (a turn reads between its pixels): colours running across, a soft rim.
    Bitmap smooth(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool rim = x == 0 || y == 0 || x == 15 || y == 11;
            // Neighbouring pixels differ by 12 levels in one channel, with red from 40 to 220 and
            // green from 200 down to 68, so the values stay within a byte.
            smooth.Set(
                x, y,
                {static_cast<std::uint8_t>(40 + 12 * x), static_cast<std::uint8_t>(200 - 12 * y),
                 120, static_cast<std::uint8_t>(rim ? 128 : 255)});
        }
    const struct {
        const char* name;
        QuadStyle style;
        Vector2 center, size;
    } cases[] = {
        {"a quarter turn", {.rotation = 90}, {20, 15}, {16, 12}},
        {"thirty degrees", {.rotation = 30}, {20.5f, 14.5f}, {16, 12}},
        {"back, mirrored, tinted",
         {.rotation = -135, .flipX = true, .tint = {1, 0.6f, 0.8f, 0.7f}},
         {18, 16},
         {16, 12}},
        {"turned and stretched", {.rotation = 10, .flipY = true}, {21, 14}, {24, 18}},
        {"past the edge", {.rotation = 45}, {3, 27}, {16, 12}},
    };
    for (const auto& c : cases) {
        Bitmap screens[2];
        int index = 0;
        for (Graphics* device : {bySdl.get(), inMemory.get()}) {
            device->ClearDrawArea();
            device->Clear(Color::Black());
            TexturePtr picture = device->CreateTexture(smooth);
            device->DrawTexture(*picture, c.center, c.size, c.style);
            screens[index++] = device->ReadPixels();
        }
        // SDL puts its turned picture's corner on a whole pixel: each of its pixels is compared
        // with the nearest match among the blend's pixels around it.
        auto apart = [](Rgba8 a, Rgba8 b) {
            // The largest difference among the three colours; alpha is left out. The bytes are
            // widened to int before the subtraction, so it can go below zero.
            return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        };
        long off = 0, far = 0, lit = 0;
        // Leaves out the outermost pixels so that the search one pixel around stays within the
        // screen.
        for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x) {
                const Rgba8 a = screens[0].At(x, y);
                // Starts at the largest difference two bytes can have.
                int nearest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nearest = std::min(nearest, apart(a, screens[1].At(x + dx, y + dy)));
                // Counted for pixels SDL left black too, so blended pixels well outside SDL's quad
                // also add to the sum.
                off += nearest;
                // More than 48 levels is more than four steps of the picture's colours, too much
                // for rounding alone.
                far += nearest > 48 ? 1 : 0;
                lit += (a.r | a.g | a.b) != 0 ? 1 : 0;
            }
        // Makes sure that two empty screens cannot pass for agreement.
        EXPECT_GT(lit, 50) << c.name << ": SDL drew the quad";
        // A step of the picture's colours is 12 levels: less than one apart on average.
        EXPECT_LT(static_cast<double>(off) / static_cast<double>(lit), 12.0)
            << c.name << ": levels apart on average";
        // Whole-number division: with 100 lit pixels the limit is 12, so at most 11 may be far
        // off.
        EXPECT_LT(far, lit / 8) << c.name << ": pixels far apart";
    }
}

TEST_F(GraphicsTest, EmptyPicturesMakeNoTexture) {
    // A size of zero is answered with null on both calls, so a caller has to check before drawing.
    EXPECT_EQ(graphics->CreateTexture(Bitmap()), nullptr);
    EXPECT_EQ(Graphics::CreateOffscreen(0, 10), nullptr);
}

}  // namespace
}  // namespace upshot
