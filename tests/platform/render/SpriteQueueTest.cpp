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
            queue.Add(queued->CreateTexture(picture), std::make_shared<const OpacityMap>(picture),
                      piece.center, size, piece.style);
            direct->DrawTexture(*direct->CreateTexture(picture), piece.center, size, piece.style);
        }
        queue.Flush(*queued);
        return queue.DrawnPixels();
    }

    void ExpectTheSamePicture() {
        const Bitmap a = queued->ReadPixels(), b = direct->ReadPixels();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_TRUE(Near(a.At(x, y), b.At(x, y), 1))
                    << x << "," << y << ": " << a.At(x, y) << " vs " << b.At(x, y);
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
    EXPECT_EQ(DrawBothWays(pieces), 3 * 16 * 16)
        << "three veils let 0.1 % through: the blue is left out";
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

TEST_F(SpriteQueueTest, ACrowdOfOpaqueSeeThroughFadedAndTurnedSpritesDrawsAsOneByOne) {
    // Blended copies, tinted ones SDL draws and turned ones in between, across every band (even
    // sizes: whole-pixel corners, as the sprite library places them).
    std::vector<Piece> pieces;
    std::uint32_t seed = 4242;
    auto next = [&seed](int below) {
        return static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 8) % below;
    };
    for (int i = 0; i < 60; ++i) {
        const Rgba8 colour{static_cast<std::uint8_t>(next(256)),
                           static_cast<std::uint8_t>(next(256)), 90,
                           static_cast<std::uint8_t>(next(3) == 0 ? 255 : 60 + next(190))};
        QuadStyle style{};
        if (i % 7 == 3) style.tint = {1, 0.5f, 1, 0.6f};
        if (i % 11 == 5) style.rotation = 20;
        pieces.push_back({colour,
                          {static_cast<float>(next(72) - 4), static_cast<float>(next(72) - 4)},
                          6 + 2 * next(10),
                          style});
    }
    DrawBothWays(pieces);
    ExpectTheSamePicture();
}

TEST(OpacityMapTest, EverySquareKnowsItsLeastAlphaAndWhetherAnythingShows) {
    Bitmap picture(20,
                   12);  // clear, with an opaque 10 x 10 block at (2, 1) and one faint pixel in it
    for (int y = 1; y < 11; ++y)
        for (int x = 2; x < 12; ++x) picture.Set(x, y, {0, 0, 0, 255});
    picture.Set(11, 10, {0, 0, 0, 51});  // its lower right corner
    const OpacityMap map(picture);
    struct Case {
        int left, top;
        float least;
        bool clear;
    };
    for (const Case c : {Case{2, 1, 1.0f, false},  // all inside the block, clear of the faint pixel
                         Case{4, 3, 0.2f, false},  // inside, over the faint pixel
                         Case{5, 2, 0.0f, false},  // reaches the clear column 12
                         Case{12, 2, 0.0f, true},  // right of the block: nothing shows
                         Case{-5, 1, 0.0f, false},  // its last column is the block's first
                         Case{-7, 1, 0.0f, true},   // ends in the clear first column
                         Case{14, 6, 0.0f, true},   // reaches past the picture's edge, all clear
                         Case{30, 0, 0.0f, true}}) {
        EXPECT_NEAR(map.LeastAlpha(c.left, c.top), c.least, 1e-3f) << c.left << "," << c.top;
        EXPECT_EQ(map.IsClear(c.left, c.top), c.clear) << c.left << "," << c.top;
    }
    EXPECT_NEAR(map.Faded(0.5f).LeastAlpha(2, 1), 0.5f, 0.01f);
}

// Every square of a speckled picture, inside it, across its edges and past them, against a
// plain search of the square's pixels.
TEST(OpacityMapTest, EverySquareAgreesWithASearchOfItsPixels) {
    Bitmap picture(37, 29);
    unsigned seed = 7;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const unsigned roll = (seed >> 16) % 10;  // mostly clear or opaque, some in between
            const auto alpha = static_cast<std::uint8_t>(roll < 4   ? 0
                                                         : roll < 8 ? 255
                                                                    : (seed >> 8) % 256);
            picture.Set(x, y, {9, 9, 9, alpha});
        }
    const OpacityMap map(picture);
    constexpr int kSide = OpacityMap::kWindow;
    for (int top = -kSide + 1; top < picture.Height();
         ++top) {  // the rows of squares that reach the picture
        int first = picture.Width(), last = -kSide;
        for (int left = -kSide + 1; left < picture.Width(); ++left) {
            if (map.IsClear(left, top)) continue;
            first = std::min(first, left);
            last = std::max(last, left);
        }
        const OpacityMap::Columns showing = map.ShowingColumns(top);
        if (first <= last) {
            EXPECT_EQ(showing.first, first) << top;
            EXPECT_EQ(showing.last, last) << top;
        } else {
            EXPECT_GT(showing.first, showing.last) << top;
        }
    }
    for (int top = -kSide - 1; top <= picture.Height() + 1; ++top)
        for (int left = -kSide - 1; left <= picture.Width() + 1; ++left) {
            int least = 255, most = 0;
            for (int y = top; y < top + kSide; ++y)
                for (int x = left; x < left + kSide; ++x) {
                    least = std::min<int>(least, picture.At(x, y).a);  // outside the picture: clear
                    most = std::max<int>(most, picture.At(x, y).a);
                }
            ASSERT_NEAR(map.LeastAlpha(left, top), least / 255.0f, 1e-6f) << left << "," << top;
            ASSERT_EQ(map.IsClear(left, top), most == 0) << left << "," << top;
        }
}

}  // namespace
}  // namespace upshot
