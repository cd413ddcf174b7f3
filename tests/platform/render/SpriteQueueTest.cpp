#include "platform/render/SpriteQueue.h"

#include <gtest/gtest.h>

#include "PixelCheck.h"

namespace upshot {
namespace {

// Sprites queued on a 64 × 64 offscreen screen, drawn through the queue and, for comparison,
// one by one on a second screen: what the queue leaves out must never change the picture.
class SpriteQueueTest : public ::testing::Test {
protected:
    struct Piece {
        Rgba8 colour;
        Vector2 center;
        int size;
        QuadStyle style{};
    };

    void SetUp() override {
        queued = Graphics::CreateOffscreen(64, 64);
        direct = Graphics::CreateOffscreen(64, 64);
        ASSERT_TRUE(queued && direct);
    }

    // Draws the pieces, back first, both ways; returns the pixels the queue drew.
    long DrawBothWays(const std::vector<Piece>& pieces) {
        queued->Clear(Color::Black());
        direct->Clear(Color::Black());
        for (const Piece& piece : pieces) {
            const Bitmap picture(piece.size, piece.size, piece.colour);
            const Vector2 size{static_cast<float>(piece.size), static_cast<float>(piece.size)};
            queue.Add(queued->CreateTexture(picture), std::make_shared<const OpacityMap>(picture), piece.center, size,
                      piece.style);
            direct->DrawTexture(*direct->CreateTexture(picture), piece.center, size, piece.style);
        }
        queue.Flush(*queued);
        return queue.DrawnPixels();
    }

    void ExpectTheSamePicture() {
        const Bitmap a = queued->ReadPixels(), b = direct->ReadPixels();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_TRUE(Near(a.At(x, y), b.At(x, y), 1)) << x << "," << y << ": " << a.At(x, y) << " vs " << b.At(x, y);
    }

    std::unique_ptr<Graphics> queued, direct;
    SpriteQueue queue;
};

TEST_F(SpriteQueueTest, AnOpaqueSpriteInFrontHidesWhatLiesUnderIt) {
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 128};
    // Green behind, red on the same 32 × 32 place in front (its corner on the tile grid).
    EXPECT_EQ(DrawBothWays({{green, {24, 24}, 32}, {red, {24, 24}, 32}}), 32 * 32);
    ExpectTheSamePicture();
    // Red offset by 4 pixels: the tiles it covers only in part still show the green.
    EXPECT_GT(DrawBothWays({{green, {24, 24}, 32}, {red, {28, 28}, 32}}), 32 * 32);
    ExpectTheSamePicture();
}

TEST_F(SpriteQueueTest, SeeThroughSpritesHideOnlyOnceTheyLetAlmostNothingThrough) {
    const Rgba8 blue{0, 0, 255, 255}, veil{200, 200, 200, 230};  // each veil lets 10 % through
    std::vector<Piece> pieces{{blue, {32, 32}, 16}, {veil, {32, 32}, 16}};
    EXPECT_EQ(DrawBothWays(pieces), 2 * 16 * 16) << "one veil hides nothing";
    ExpectTheSamePicture();
    pieces.push_back({veil, {32, 32}, 16});
    pieces.push_back({veil, {32, 32}, 16});
    EXPECT_EQ(DrawBothWays(pieces), 3 * 16 * 16) << "three veils let 0.1 % through: the blue is left out";
    ExpectTheSamePicture();
}

TEST_F(SpriteQueueTest, TurnedFadedAndOffScreenSpritesAreDrawnRight) {
    const Rgba8 red{255, 0, 0, 255}, white{255, 255, 255, 255};
    const QuadStyle turned{.rotation = 30}, faded{.tint = {1, 1, 1, 0.5f}};
    // A turned sprite hides nothing; a faded one only in part; one hanging off the edge is cut.
    DrawBothWays({{white, {32, 32}, 24}, {red, {32, 32}, 24, turned}});
    ExpectTheSamePicture();
    EXPECT_EQ(DrawBothWays({{white, {32, 32}, 24}, {red, {32, 32}, 24, faded}}), 2 * 24 * 24);
    ExpectTheSamePicture();
    EXPECT_EQ(DrawBothWays({{red, {0, 60}, 16}}), 8 * 12) << "the part on the screen only";
    ExpectTheSamePicture();
}

TEST(OpacityMapTest, TheLeastAlphaOfARectangleIsALowerBound) {
    Bitmap picture(20, 12, {0, 0, 0, 255});
    picture.Set(3, 2, {0, 0, 0, 51});  // one faint pixel in the first block
    const OpacityMap map(picture);
    EXPECT_NEAR(map.LeastAlpha(0, 0, 8, 8), 0.2f, 1e-3f);
    EXPECT_NEAR(map.LeastAlpha(8, 0, 16, 8), 1.0f, 1e-3f) << "a block without the faint pixel";
    EXPECT_NEAR(map.LeastAlpha(4, 4, 12, 12), 0.2f, 1e-3f) << "whole blocks count: never more than the truth";
    EXPECT_EQ(map.LeastAlpha(16, 4, 24, 12), 0) << "reaching past the picture's edge: clear there";
    EXPECT_EQ(map.LeastAlpha(5, 5, 5, 9), 0) << "an empty rectangle";
}

}  // namespace
}  // namespace upshot
