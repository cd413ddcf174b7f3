/*
 * Checks the store of shape pictures drawn ahead of time and saved as files in strips. The fixture
 * points the content roots at a temporary folder, bakes pictures into it, and the tests then ask
 * for the picture of the same shape or of a slightly different one. The rasterizer's own output is
 * the yardstick: a good file must give the same pixels, and an unusable one must lead back to them
 * without an error. File names derive from the shape, the size and the strip, which is how an
 * outdated bake is passed over.
 */
#include "platform/render/BakedShapes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

constexpr int kUnit = 300;  // pixels: large enough to be worth a file

// The start screen's glow: a small round core with a glow four fifths of the square wide.
VectorShape Glow() {
    VectorShape glow;
    glow.kind = ShapeKind::Polygon;
    // A hexagon of radius 0.1, where 0.087 is 0.1 times the sine of 60 degrees.
    glow.points = {{0.1f, 0},  {0.05f, 0.087f},   {-0.05f, 0.087f},
                   {-0.1f, 0}, {-0.05f, -0.087f}, {0.05f, -0.087f}};
    // At 300 pixels this reaches 120 pixels, against 15 for the thin glow of 0.05 used further
    // down.
    glow.glowRadius = 0.4f;
    glow.glowColor = {0.6f, 0.8f, 1, 1};
    return glow;
}

bool SamePicture(const Bitmap& a, const Bitmap& b) {
    // The sizes must be compared first: std::equal takes the byte count from the first picture and
    // would read past the end of a smaller second one.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.Pitch() * a.Height(), b.Data());
}

class BakedShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are shared by the whole process, so they are kept here and put back in
        // TearDown for the tests that follow.
        savedContent = ContentPaths::ContentRoot();
        savedGenerated = ContentPaths::GeneratedRoot();
        // The process id keeps test programs running side by side out of each other's folder.
        root = fs::temp_directory_path() / ("upshot_baked_" + std::to_string(getpid()));
        fs::create_directories(root / "content");
        fs::create_directories(root / "generated" / "Sprites" / "Baked");
        // An empty content folder, so that no baked file from the real content can answer in place
        // of the test's own.
        ContentPaths::SetContentRoot((root / "content").string());
        ContentPaths::SetGeneratedRoot((root / "generated").string());
    }
    void TearDown() override {
        ContentPaths::SetContentRoot(savedContent);
        ContentPaths::SetGeneratedRoot(savedGenerated);
        fs::remove_all(root);
    }
    // FileName gives a path relative to the generated root, so the root has to be put in front.
    fs::path FileOf(const VectorShape& shape, int strip) const {
        return root / "generated" / BakedShapes::FileName(shape, kUnit, kUnit, strip);
    }
    void Bake(const VectorShape& shape, const Bitmap& picture) const {
        // A failed assertion leaves only this helper; the test that called it runs on and is
        // marked as failed.
        ASSERT_TRUE(BakedShapes::Save(shape, kUnit, kUnit, picture, (root / "generated").string()));
    }

    std::string savedContent, savedGenerated;
    fs::path root;
};

TEST_F(BakedShapesTest, EveryChangeToTheShapeOrItsSizeGivesAnotherFile) {
    const std::string original = BakedShapes::FileName(Glow(), kUnit, kUnit, 0);
    EXPECT_EQ(BakedShapes::FileName(Glow(), kUnit, kUnit, 0), original)
        << "the same shape, the same file";
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(original.rfind("Sprites/Baked/300x300-", 0), 0u) << original;
    EXPECT_NE(BakedShapes::FileName(Glow(), kUnit, kUnit, 1), original)
        << "each strip a file of its own";
    // Each entry changes one thing on a fresh copy. Even a corner moved by 0.001, about a third of
    // a pixel at this size, must give another name, or an old picture would be shown for the new
    // shape.
    const struct {
        const char* change;
        void (*apply)(VectorShape&);
    } changes[] = {
        {"a corner moved", [](VectorShape& s) { s.points[2].x += 0.001f; }},
        {"a corner more",
         [](VectorShape& s) {
             s.points.push_back({0, -0.1f});
         }},
        {"the glow's colour", [](VectorShape& s) { s.glowColor.a = 0.9f; }},
        {"the glow's reach", [](VectorShape& s) { s.glowRadius = 0.41f; }},
        {"the fill", [](VectorShape& s) { s.fill.r = 0.5f; }},
        {"an outline", [](VectorShape& s) { s.outlineWidth = 0.01f; }},
        {"the kind", [](VectorShape& s) { s.kind = ShapeKind::Circle; }},
    };
    for (const auto& c : changes) {
        VectorShape changed = Glow();
        c.apply(changed);
        EXPECT_NE(BakedShapes::FileName(changed, kUnit, kUnit, 0), original) << c.change;
    }
    EXPECT_NE(BakedShapes::FileName(Glow(), kUnit + 1, kUnit, 0), original) << "another size";
}

TEST_F(BakedShapesTest, AGoodFileIsReadAndABakedPictureIsWhatTheRasterizerMakes) {
    const RasterizedShape made = ShapeRasterizer::Rasterize(Glow(), kUnit, kUnit);
    // With three strips or more there is a first, a last and one between, which the later checks
    // on single strips rely on.
    ASSERT_GT(BakedShapes::StripCount(Glow(), kUnit, kUnit), 2) << "read side by side";
    Bake(Glow(), made.image);
    const RasterizedShape read = BakedShapes::Picture(Glow(), kUnit, kUnit);
    EXPECT_TRUE(SamePicture(read.image, made.image)) << "the PNG keeps every pixel";
    EXPECT_EQ(read.drawScale, made.drawScale);

    // A file of the right size is what is drawn: here a plain one, to tell it from the shading.
    Bake(Glow(), Bitmap(made.image.Width(), made.image.Height(), {255, 0, 0, 255}));
    const Bitmap plain = BakedShapes::Picture(Glow(), kUnit, kUnit).image;
    EXPECT_EQ(plain.At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(plain.At(plain.Width() - 1, plain.Height() - 1), (Rgba8{255, 0, 0, 255}))
        << "the last strip too";
}

TEST_F(BakedShapesTest, AMissingStaleOrBrokenFileFallsBackToTheRasterizerWithoutAnError) {
    const Bitmap made = ShapeRasterizer::Rasterize(Glow(), kUnit, kUnit).image;
    // Compares the count before and after, so errors logged earlier do not matter.
    const int errors = Log::ErrorCount();
    EXPECT_TRUE(SamePicture(BakedShapes::Picture(Glow(), kUnit, kUnit).image, made)) << "no file";

    VectorShape before = Glow();
    // The colour is part of the file name, so this bake lands under another name and the lookup
    // for Glow() still finds nothing.
    before.glowColor = {1, 0, 0, 1};
    Bake(
        before,
        ShapeRasterizer::Rasterize(before, kUnit, kUnit).image);  // baked before the colour changed
    EXPECT_TRUE(SamePicture(BakedShapes::Picture(Glow(), kUnit, kUnit).image, made))
        << "a stale bake is not read";

    Bake(Glow(), made);
    // Overwrites one strip and leaves the others good, so one unreadable strip must turn down the
    // whole file set. The temporary stream closes at the end of the statement, before the picture
    // is asked for.
    std::ofstream(FileOf(Glow(), 1), std::ios::binary) << "\x89PNG\r\n not really";
    EXPECT_TRUE(SamePicture(BakedShapes::Picture(Glow(), kUnit, kUnit).image, made))
        << "a broken strip";

    // Bakes afresh to mend the broken strip, so that the missing one is the only fault left.
    Bake(Glow(), made);
    fs::remove(FileOf(Glow(), BakedShapes::StripCount(Glow(), kUnit, kUnit) - 1));
    EXPECT_TRUE(SamePicture(BakedShapes::Picture(Glow(), kUnit, kUnit).image, made))
        << "a strip missing";

    // The name is that of the full size, but the picture is two pixels narrower. It is red, so
    // using it by mistake would show.
    Bake(Glow(), Bitmap(made.Width() - 2, made.Height(), {255, 0, 0, 255}));
    EXPECT_TRUE(SamePicture(BakedShapes::Picture(Glow(), kUnit, kUnit).image, made))
        << "a file of another size";
    EXPECT_EQ(Log::ErrorCount(), errors) << "at most a warning line, nothing a player sees";
}

TEST_F(BakedShapesTest, OnlyLargePicturesWithAWideGlowAreBaked) {
    EXPECT_TRUE(BakedShapes::WorthBaking(Glow(), kUnit, kUnit));
    EXPECT_FALSE(BakedShapes::WorthBaking(Glow(), 100, 100)) << "small";
    VectorShape thinGlow = Glow();
    thinGlow.glowRadius = 0.05f;
    EXPECT_FALSE(BakedShapes::WorthBaking(thinGlow, kUnit, kUnit)) << "a glow 15 pixels wide";
    VectorShape panel;
    // Keeps the default glow, so its size alone must not make it worth a file.
    panel.kind = ShapeKind::RoundedBox;
    EXPECT_FALSE(BakedShapes::WorthBaking(panel, 1080, 1920))
        << "a full-screen panel shades in no time";

    // Recording is switched for the whole process, hence the switch back at the end of the test.
    BakedShapes::RecordMisses(true);
    BakedShapes::Picture(Glow(), kUnit, kUnit);
    BakedShapes::Picture(panel, 1080, 1920);
    const std::vector<BakedShapes::Miss> misses = BakedShapes::TakeMisses();
    ASSERT_EQ(misses.size(), 1u) << "the glow had no file, the panel needs none";
    EXPECT_EQ(misses[0].unitWidth, kUnit);
    // Taking the misses also empties the list.
    EXPECT_TRUE(BakedShapes::TakeMisses().empty());
    BakedShapes::RecordMisses(false);
}

}  // namespace
}  // namespace upshot
