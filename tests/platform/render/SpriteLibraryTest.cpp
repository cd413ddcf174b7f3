/*
 * Checks that sprites are loaded once, shared, and turned into textures that are reused by size
 * and tint. The fixture fills a temporary content folder and makes an offscreen Graphics with a
 * SpriteLibrary on top; the tests then ask for frames and watch RasterizeCount to tell a new
 * picture from a reused one. BeginFrame moves the library on by a frame, which decides whether a
 * size or tint counts as steady. The content roots and the log are shared by the whole process, so
 * SetUp saves the roots and empties the log, and TearDown puts the roots back.
 */
#include "platform/render/SpriteLibrary.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PixelCheck.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/render/ImageFile.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;
constexpr Rgba8 kMagenta{255, 0, 255, 255};

// A content folder of its own with a few sprite files, and an offscreen screen to draw them on.
class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedContent = ContentPaths::ContentRoot();
        savedGenerated = ContentPaths::GeneratedRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("upshot_sprite_content_" + std::to_string(getpid()));
        // Has to come before the writes below: a file stream does not create missing folders, and
        // Write would not report the failure.
        fs::create_directories(root / "Sprites");
        ContentPaths::SetContentRoot(root.string());
        ContentPaths::SetGeneratedRoot((root / "generated").string());
        Write("Sprites/Sun.json", R"({"shape": "circle", "fill": [1, 0.8, 0.2, 1]})");
        // Broken.json stops in the middle and is not valid JSON, Star.json is valid but names an
        // unknown shape, and Garbage.png has the right ending with the wrong content.
        Write("Sprites/Broken.json", R"({"shape": "circle", "fill": )");
        Write("Sprites/Star.json", R"({"shape": "star"})");
        Write("Sprites/Garbage.png", "not a png at all");
        ImageFile::SavePNG(Bitmap(4, 2, {0, 128, 255, 255}), (root / "Sprites/Tile.png").string());
        graphics = Graphics::CreateOffscreen(64, 64);
        ASSERT_NE(graphics, nullptr);
        library = std::make_unique<SpriteLibrary>(*graphics);
        // Comes last, so that nothing logged while setting up is counted by the tests.
        Log::Clear();
    }
    void TearDown() override {
        // The library was built on *graphics, so it goes first. GoogleTest also calls TearDown
        // when the assertion in SetUp fails; resetting an empty pointer does nothing.
        library.reset();
        graphics.reset();
        ContentPaths::SetContentRoot(savedContent);
        ContentPaths::SetGeneratedRoot(savedGenerated);
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(root / relative) << text;
    }

    // Error lines written since SetUp that mention `word`.
    int ErrorsMentioning(const std::string& word) {
        int count = 0;
        for (const LogLine& line : Log::Lines())
            if (line.level == LogLevel::Error && line.text.find(word) != std::string::npos) ++count;
        return count;
    }

    Rgba8 DrawnCentre(const Sprite& sprite) {
        // Clears first, so that what an earlier call drew cannot show through a sprite that is
        // partly clear.
        graphics->Clear(Color::Black());
        library->Draw(sprite, {32, 32}, {40, 40});
        return ScreenPixel(graphics->ReadPixels(), 32, 32);
    }

    fs::path root;
    std::string savedContent, savedGenerated;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<SpriteLibrary> library;
};

TEST_F(SpriteLibraryTest, LoadsAVectorSpriteOnceAndDrawsIt) {
    SpritePtr sun = library->Load("Sun");
    ASSERT_TRUE(sun->shape.has_value());
    EXPECT_FALSE(sun->placeholder);
    EXPECT_EQ(library->Load("Sun"), sun);
    EXPECT_TRUE(Near(DrawnCentre(*sun), {255, 204, 51, 255}));
    // Reads what DrawnCentre has just drawn. The 40-pixel square starts at 12, so (13, 13) is
    // inside it but about 26 pixels from the centre, past the radius of 20.
    EXPECT_EQ(ScreenPixel(graphics->ReadPixels(), 13, 13), (Rgba8{0, 0, 0, 255}))
        << "outside the circle";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SpriteLibraryTest, LoadsAPngSprite) {
    SpritePtr tile = library->Load("Tile");
    ASSERT_NE(tile->picture, nullptr);
    EXPECT_EQ(tile->picture->Width(), 4);
    EXPECT_TRUE(Near(DrawnCentre(*tile), {0, 128, 255, 255}));
}

TEST_F(SpriteLibraryTest, MissingOrBrokenSpritesAreMagentaWithOneErrorLine) {
    for (const char* name : {"NoSuchSprite", "Broken", "Star", "Garbage"}) {
        SpritePtr sprite = library->Load(name);
        library->Load(name);  // asking again says nothing more
        EXPECT_TRUE(sprite->placeholder) << name;
        EXPECT_EQ(ErrorsMentioning(name), 1) << name;
        EXPECT_EQ(DrawnCentre(*sprite), kMagenta) << name;
    }
    // Four names, each loaded twice and drawn once, leave four lines: neither the second load nor
    // the drawing adds one.
    EXPECT_EQ(Log::ErrorCount(), 4);
}

TEST_F(SpriteLibraryTest, InlineDescriptionsAreSharedAndNamedSpritesResolve) {
    const nlohmann::json box = {{"shape", "box"}, {"fill", {0, 1, 0, 1}}};
    SpritePtr first = library->FromDescription(box, "Res/Endless/Test");
    // The second argument says where the description was found. It appears in the error line below
    // but does not keep equal descriptions from sharing one sprite.
    EXPECT_EQ(library->FromDescription(box, "Res/Endless/Other"), first);
    EXPECT_TRUE(Near(DrawnCentre(*first), {0, 255, 0, 255}));
    // A description that is a plain string is taken as the name of a sprite.
    EXPECT_EQ(library->FromDescription("Sun", "Res/Endless/Test"), library->Load("Sun"));

    SpritePtr bad = library->FromDescription({{"shape", "blob"}}, "Res/Endless/Bad");
    EXPECT_TRUE(bad->placeholder);
    EXPECT_EQ(ErrorsMentioning("Res/Endless/Bad"), 1);
}

TEST_F(SpriteLibraryTest, RasterizesEachSizeOnceAndReusesIt) {
    SpritePtr sun = library->Load("Sun");
    const SpriteFrame first = library->Frame(*sun, {40, 40});
    // 40.2 rounds to 40 and the minus sign, which means mirrored, is dropped, so both requests
    // find the same picture.
    const SpriteFrame again = library->Frame(*sun, {40.2f, -40});
    EXPECT_EQ(first.texture, again.texture) << "the same size after rounding, mirrored or not";
    EXPECT_EQ(library->RasterizeCount(), 1);
    library->Frame(*sun, {20, 20});
    EXPECT_EQ(library->RasterizeCount(), 2);
    EXPECT_EQ(library->Frame(*sun, {0, 20}).texture, nullptr) << "nothing to draw at zero size";
}

TEST_F(SpriteLibraryTest, ASteadySizeGetsAPictureOfItsOwnAndAnAnimatedOneReusesRoundedOnes) {
    SpritePtr sun = library->Load("Sun");
    EXPECT_TRUE(library->Frame(*sun, {120, 120}).ownSize)
        << "the first size of a sprite is made as asked";
    const SpriteFrame growing = library->Frame(*sun, {101, 101});
    EXPECT_FALSE(growing.ownSize) << "a second size is stretched from a rounded picture at first";
    EXPECT_EQ(library->Frame(*sun, {104, 104}).texture, growing.texture)
        << "both round to the same step";
    library->BeginFrame();
    EXPECT_TRUE(library->Frame(*sun, {101, 101}).ownSize) << "asked again a frame later: steady";
    // The three are 120 as asked, the rounded picture shared by 101 and 104, and 101 in its own
    // size.
    EXPECT_EQ(library->RasterizeCount(), 3);
    // Two frames begin with no request for 104 in between, so its earlier request no longer makes
    // it steady.
    library->BeginFrame();
    library->BeginFrame();
    EXPECT_FALSE(library->Frame(*sun, {104, 104}).ownSize)
        << "a size asked for two frames ago was a passing one";
    EXPECT_TRUE(library->Frame(*sun, {40, 40}).ownSize) << "small sizes are whole pixels anyway";
}

TEST_F(SpriteLibraryTest, ASteadyTintGoesIntoAPictureOfItsOwnThatLooksTheSame) {
    SpritePtr sun = library->Load("Sun");
    const Color tint{0.5f, 1, 0.25f, 0.6f};
    // Draws with whatever tint the library left to be applied, so both ways of tinting can be
    // compared on screen.
    auto drawnCentre = [&](const SpriteLibrary::Placed& placed) {
        graphics->Clear(Color::Black());
        graphics->DrawTexture(*placed.frame.texture, placed.center, placed.size,
                              {.tint = placed.tint});
        return ScreenPixel(graphics->ReadPixels(), 32, 32);
    };
    const SpriteLibrary::Placed first = library->PlaceSteadyTint(*sun, {32, 32}, {40, 40}, tint);
    EXPECT_EQ(first.tint, tint) << "a tint seen once is applied when drawing";
    const Rgba8 modulated = drawnCentre(first);
    library->BeginFrame();
    const SpriteLibrary::Placed second = library->PlaceSteadyTint(*sun, {32, 32}, {40, 40}, tint);
    EXPECT_NE(second.frame.texture, first.frame.texture);
    EXPECT_EQ(second.tint, Color::White()) << "the tint is in the picture now";
    // Over black, the fill (1, 0.8, 0.2) times the tint and its alpha of 0.6 comes to about (77,
    // 122, 8) either way. The tolerance of 2 allows for rounding at different steps.
    EXPECT_TRUE(Near(drawnCentre(second), modulated, 2))
        << drawnCentre(second) << " vs " << modulated;
    // The square at (16, 16) lies in the solid middle of the circle, so its least alpha is 1 *
    // 0.6. Opacity left at 1 would claim that the faded sprite hides what is behind it.
    EXPECT_NEAR(second.frame.opacity->LeastAlpha(16, 16), 0.6f, 0.01f)
        << "the picture's opacity is faded too";
    EXPECT_EQ(library->RasterizeCount(), 1) << "tinted on the device, not rasterized again";
}

TEST_F(SpriteLibraryTest, FullCacheDropsTheLeastRecentlyUsedSize) {
    library->SetCacheCapacity(2);
    SpritePtr sun = library->Load("Sun");
    library->Frame(*sun, {10, 10});
    library->Frame(*sun, {20, 20});
    // Asking for 10 again makes 20 the one unused for longest. The count is 3 once 30 is made,
    // stays at 3 for 10, which was kept, and reaches 4 when 20 has to be made anew.
    library->Frame(*sun, {10, 10});
    library->Frame(*sun, {30, 30});  // drops 20
    EXPECT_EQ(library->CachedTextureCount(), 2);
    library->Frame(*sun, {10, 10});
    EXPECT_EQ(library->RasterizeCount(), 3);
    library->Frame(*sun, {20, 20});
    EXPECT_EQ(library->RasterizeCount(), 4);
}

TEST(SpriteLibrarySizes, RoundToWholePixelsThenSmallSteps) {
    struct Case {
        float requested;
        int expected;
    };
    // Below half a pixel nothing is left, the sign is dropped, and large sizes stop at 2048.
    for (const Case c :
         {Case{0, 0}, {0.4f, 0}, {1, 1}, {37.4f, 37}, {-12, 12}, {64, 64}, {5000, 2048}}) {
        EXPECT_EQ(SpriteLibrary::QuantizeSize(c.requested), c.expected) << c.requested;
    }
    // Grows by 1 % a turn to try many sizes between the steps, staying below the cap of 2048. A
    // rounded picture may be stretched by 2.5 % at most: a request for 100 must give 98 to 102.
    for (float size = 65; size < 1800; size *= 1.01f) {
        const int q = SpriteLibrary::QuantizeSize(size);
        EXPECT_NEAR(q / size, 1.0f, 0.025f) << size;
    }
}

}  // namespace
}  // namespace upshot
