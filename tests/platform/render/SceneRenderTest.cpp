// The render system drawing a world: a small scene built in code, read back pixel by pixel
// (screen pixels counted from the bottom-left). stage_scene.png is left next to the test binary
// for a person to look at.
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PixelCheck.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Screen.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SideBars.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {
constexpr Rgba8 kBackground{26, 51, 77, 255};
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255}, kCyan{0, 255, 255, 255}, kMagenta{255, 0, 255, 255};
constexpr Vector3 kCameraAt{10, 100,
                            -10};  // a camera away from the origin: the mapping must follow it

/// A shape that fills only the left half of its square, so any mirroring shows.
SpriteAsset LeftHalf() {
    return {
        "",
        nlohmann::json::parse(
            R"({"shape": "polygon", "points": [[-0.5, -0.5], [0, -0.5], [0, 0.5], [-0.5, 0.5]]})"),
        nullptr, 0};
}

int ErrorLinesMentioning(const std::string& word) {
    const auto& lines = Log::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.find(word) != std::string::npos;
    }));
}

// 120 × 200 pixels seeing 10 world units high: 20 pixels per unit, the camera's centre at (60,
// 100).
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
        Input::SetScreenSize({120, 200});
        Log::Clear();
    }
    void TearDown() override { Input::SetScreenSize({1080, 1920}); }

    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(kCameraAt);
        auto* camera = go->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        return camera;
    }

    /// A sprite `offset` world units from the camera's centre.
    SpriteRenderer* MakeSprite(const char* name, SpriteAsset sprite, Vector2 offset, Color color,
                               int order = 0, Vector2 size = {2, 2}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({kCameraAt.x + offset.x, kCameraAt.y + offset.y, 0});
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        renderer->color = color;
        renderer->sortingOrder = order;
        renderer->size = size;
        return renderer;
    }
    SpriteRenderer* MakeBox(const char* name, Vector2 offset, Color color, int order = 0) {
        return MakeSprite(name, {"Box", nullptr, nullptr, 0}, offset, color, order);
    }

    RenderSystem& renderer() { return world.Service<RenderSystem>(); }
    Bitmap Shot() {
        renderer().Render();
        return renderer().graphics().ReadPixels();
    }
    Rgba8 At(const Bitmap& shot, int x, int y) { return ScreenPixel(shot, x, y); }

    World world;
};

TEST_F(SceneRenderTest, DrawsSpritesInSortingOrderWithTintAlphaFlipsAndRotation) {
    MakeCamera();
    // Upper row, 130..170 pixels high. Blue is made first but sorts last; green ties with red
    // and was made after it, so it covers red's left part.
    MakeBox("Blue", {0, 2.5f}, {0, 0, 1, 1}, 1);    // x 40..80
    MakeBox("Red", {-1, 2.5f}, {1, 0, 0, 1});       // x 20..60
    MakeBox("Green", {-2.5f, 2.5f}, {0, 1, 0, 1});  // x -10..30
    // Half-transparent white, x 70..110, y 70..110.
    MakeBox("Veil", {1.5f, -0.5f}, {1, 1, 1, 0.5f});
    // A 3 × 0.5 bar turned upright: x 11..21, y 60..120 (lying flat it would cross y 90 at x 30).
    SpriteRenderer* bar =
        MakeSprite("Bar", {"Box", nullptr, nullptr, 0}, {-2.2f, -0.5f}, {0, 1, 1, 1}, 0, {3, 0.5f});
    bar->transform()->SetRotation(90);
    // Lower row, y 10..50: the half shape plain (x 0..40), flipped (40..80), mirrored by scale
    // (80..120).
    MakeSprite("Plain", LeftHalf(), {-2, -3.5f}, {1, 1, 0, 1});
    MakeSprite("Flipped", LeftHalf(), {0, -3.5f}, {1, 1, 0, 1})->flipX = true;
    MakeSprite("Mirrored", LeftHalf(), {2, -3.5f}, {1, 1, 0, 1})
        ->transform()
        ->SetLocalScale({-1, 1, 1});

    world.Frame(1.0f / 144);
    ASSERT_TRUE(renderer().SaveScreenshot("stage_scene.png"));
    const std::optional<Bitmap> loaded = ImageFile::Load("stage_scene.png");
    ASSERT_TRUE(loaded.has_value());
    const Bitmap& shot = *loaded;

    EXPECT_EQ(At(shot, 0, 199), kBackground) << "clear colour in the top-left corner";
    EXPECT_EQ(At(shot, 119, 0), kBackground) << "clear colour in the bottom-right corner";

    EXPECT_TRUE(Near(At(shot, 15, 150), kGreen)) << "equal orders: the later renderer on top";
    EXPECT_TRUE(Near(At(shot, 35, 150), kRed)) << "the red box where it should be";
    EXPECT_TRUE(Near(At(shot, 50, 150), kBlue)) << "the higher order over the red box";
    EXPECT_TRUE(Near(At(shot, 70, 150), kBlue));
    EXPECT_EQ(At(shot, 50, 175), kBackground) << "nothing above the boxes";

    EXPECT_TRUE(Near(At(shot, 90, 90), {141, 153, 166, 255}, 3))
        << "half white over the background";

    EXPECT_TRUE(Near(At(shot, 16, 115), kCyan)) << "the turned bar stands upright";
    EXPECT_EQ(At(shot, 30, 90), kBackground) << "and no longer lies flat";

    EXPECT_TRUE(Near(At(shot, 10, 30), kYellow)) << "the shape fills its left half";
    EXPECT_EQ(At(shot, 30, 30), kBackground);
    EXPECT_EQ(At(shot, 50, 30), kBackground) << "flipX moves it to the right half";
    EXPECT_TRUE(Near(At(shot, 70, 30), kYellow));
    EXPECT_EQ(At(shot, 90, 30), kBackground) << "a negative scale mirrors it too";
    EXPECT_TRUE(Near(At(shot, 110, 30), kYellow));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SceneRenderTest, ATurnedChildOfAMirroredParentIsDrawnAsTheMirrorOfItsTurn) {
    MakeCamera();
    // The half shape turned a quarter left fills its lower half; the parent's mirror keeps it
    // there (mirroring first and turning after would put it in the upper half).
    GameObject* parent = GameObject::Create("Mirror");
    parent->transform()->SetPosition(
        {kCameraAt.x - 0.5f, kCameraAt.y - 0.5f, 0});  // pixel (50, 90)
    parent->transform()->SetLocalScale({-1, 1, 1});
    SpriteRenderer* child = MakeSprite("Turned", LeftHalf(), {0, 0}, {1, 1, 0, 1}, 0, {1.5f, 1.5f});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalRotation(90);

    world.Frame(1.0f / 144);
    const Bitmap shot = Shot();
    EXPECT_TRUE(Near(At(shot, 50, 82), kYellow)) << "the lower half is filled";
    EXPECT_EQ(At(shot, 50, 98), kBackground) << "the upper half stays empty";
}

TEST_F(SceneRenderTest, OnlyActiveEnabledRenderersAreDrawn) {
    MakeCamera();
    // Made before the render system exists: they must still be found when it starts.
    SpriteRenderer* hidden = MakeBox("Hidden", {-1.5f, 2}, {1, 0, 0, 1});
    hidden->gameObject()->SetActive(false);
    SpriteRenderer* off = MakeBox("Off", {1.5f, 2}, {1, 0, 0, 1});
    off->SetEnabled(false);
    GameObject* parent = GameObject::Create("Parent");
    SpriteRenderer* child = MakeBox("Child", {-1.5f, -2}, {1, 0, 0, 1});
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    SpriteRenderer* shown = MakeBox("Shown", {1.5f, -2}, {0, 1, 0, 1});

    Bitmap shot = Shot();
    EXPECT_EQ(renderer().rendererCount(), 1);
    EXPECT_EQ(At(shot, 30, 140), kBackground) << "inactive object";
    EXPECT_EQ(At(shot, 90, 140), kBackground) << "disabled renderer";
    EXPECT_EQ(At(shot, 30, 60), kBackground) << "inactive parent";
    EXPECT_TRUE(Near(At(shot, 90, 60), kGreen));

    hidden->gameObject()->SetActive(true);
    off->SetEnabled(true);
    parent->SetActive(true);
    Destroy(shown->gameObject());
    world.Frame(1.0f / 144);
    shot = renderer().graphics().ReadPixels();
    EXPECT_TRUE(Near(At(shot, 30, 140), kRed));
    EXPECT_TRUE(Near(At(shot, 90, 140), kRed));
    EXPECT_TRUE(Near(At(shot, 30, 60), kRed));
    EXPECT_EQ(At(shot, 90, 60), kBackground) << "a destroyed renderer leaves the picture";
    EXPECT_EQ(renderer().rendererCount(), 3);

    Destroy(off);  // the component alone
    world.Frame(1.0f / 144);
    EXPECT_EQ(At(renderer().graphics().ReadPixels(), 90, 140), kBackground);
}

TEST_F(SceneRenderTest, MissingOrBrokenSpritesShowTheMagentaPlaceholderWithOneErrorEach) {
    MakeCamera();
    MakeSprite("Lost", {"NoSuchSprite", nullptr, nullptr, 0}, {-1.5f, 0}, Color::White());
    MakeSprite("Broken", {"", nlohmann::json{{"shape", "hexagon"}}, nullptr, 0}, {1.5f, 0},
               Color::White());
    renderer();  // the world draws every frame once it has a render system
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 144);

    const Bitmap shot = renderer().graphics().ReadPixels();
    EXPECT_EQ(At(shot, 30, 100), kMagenta);
    EXPECT_EQ(At(shot, 90, 100), kMagenta);
    EXPECT_EQ(ErrorLinesMentioning("NoSuchSprite"), 1);
    EXPECT_EQ(ErrorLinesMentioning("Broken"), 1) << "the inline shape's error names its object";
    EXPECT_EQ(Log::ErrorCount(), 2);
}

TEST_F(SceneRenderTest, TheBaseSpritesLoadAndAreWhiteSoColourTintsThem) {
    // Two rows of three 40-pixel cells; stage_sprites.png shows them for a person to judge.
    const char* names[] = {"Circle", "Box", "RoundedBox", "Glow", "Star", "Arrow"};
    renderer().graphics().Clear({0.04f, 0.06f, 0.2f, 1});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        SpritePtr sprite = renderer().sprites().Load(names[i]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->placeholder);
        const Vector2 centre{20.0f + 40 * (i % 3), 150.0f - 60 * (i / 3)};
        renderer().sprites().Draw(*sprite, centre, {36, 36});
        const Bitmap shot = renderer().graphics().ReadPixels();
        EXPECT_TRUE(Near(At(shot, static_cast<int>(centre.x), static_cast<int>(centre.y)),
                         {255, 255, 255, 255}, 6));
    }
    renderer().graphics().SavePNG("stage_sprites.png");
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SceneRenderTest, CamerasAndRenderersComeFromSceneFiles) {
    ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);
    ASSERT_TRUE(world.LoadSceneNow("Stage"));
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    EXPECT_EQ(camera->backgroundColor, Color(0, 0, 0.5f, 1));
    auto* plate = world.FindByPath("Plate")->GetComponent<SpriteRenderer>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(plate->sortingOrder, 3);
    EXPECT_EQ(plate->size, Vector2(0.5f, 1));
    EXPECT_TRUE(plate->flipX);
    EXPECT_EQ(plate->worldSize(), Vector2(1, 1));

    // 40 pixels per unit: the plate is 40 pixels square, centred 40 pixels right of the middle.
    const Bitmap shot = Shot();
    EXPECT_TRUE(Near(At(shot, 100, 100), {255, 128, 0, 255}));
    EXPECT_EQ(At(shot, 70, 100), (Rgba8{0, 0, 128, 255}));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SceneRenderTest, ParticlesDrawAmongTheSpritesByTheirSortingOrder) {
    MakeCamera();
    renderer();
    MakeBox("Under", {-1, 0}, {0, 0, 1, 1}, 0);  // x 20..60
    MakeBox("Over", {1, 0}, {0, 1, 0, 1}, 2);    // x 60..100
    auto makeEmitter = [](const char* name, Vector2 offset, std::string sprite, Color color) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({kCameraAt.x + offset.x, kCameraAt.y + offset.y, 0});
        auto* system = go->AddComponent<ParticleSystem>();
        system->burstCount = 1;
        system->emissionRate = 0;
        system->startSpeed = 0;
        system->lifetime = 100;
        system->startSize = system->endSize = 2;
        system->startColor = system->endColor = color;
        system->sprite = std::move(sprite);
        system->sortingOrder = 1;
        return system;
    };
    makeEmitter("Sparks", {0, 0}, "Box", {1, 0, 0, 1});  // x 40..80
    makeEmitter("Dots", {0, 3}, "", Color::White());     // centred at (60, 160)
    world.Frame(1.0f / 144);

    const Bitmap shot = renderer().graphics().ReadPixels();
    EXPECT_TRUE(Near(At(shot, 30, 100), kBlue));
    EXPECT_TRUE(Near(At(shot, 50, 100), kRed)) << "the particle over the lower sprite";
    EXPECT_TRUE(Near(At(shot, 70, 100), kGreen)) << "the higher sprite over the particle";
    EXPECT_TRUE(Near(At(shot, 60, 160), {255, 255, 255, 255}, 6))
        << "a particle without a sprite is a soft dot";
    EXPECT_EQ(At(shot, 60, 185), kBackground);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// A layer drawn over the world: fills a rectangle of the screen.
struct FillLayer : RenderLayer {
    FillLayer(int order, Rect rect, Color color) : order(order), rect(rect), color(color) {}
    int layerOrder() const override { return order; }
    void DrawLayer(RenderSystem& renderer) override { renderer.graphics().FillRect(rect, color); }
    int order;
    Rect rect;
    Color color;
};

TEST_F(SceneRenderTest, LayersDrawOverTheWorldInTheirOrderAndNoCameraMeansBlack) {
    MakeBox("Box", {0, 0}, {1, 0, 0, 1});  // no camera: not drawn
    FillLayer top(5, {40, 40, 40, 40}, {0, 0, 1, 1});
    FillLayer bottom(-1, {20, 20, 40, 40}, {0, 1, 0, 1});
    renderer().AddLayer(&top);
    renderer().AddLayer(&bottom);
    renderer().AddLayer(&top);  // twice is still once

    Bitmap shot = Shot();
    EXPECT_EQ(At(shot, 100, 150), (Rgba8{0, 0, 0, 255})) << "black without a camera";
    EXPECT_EQ(At(shot, 30, 30), kGreen);
    EXPECT_EQ(At(shot, 50, 50), kBlue)
        << "the higher layer order on top, whatever the adding order";

    MakeCamera();
    shot = Shot();
    EXPECT_EQ(At(shot, 70, 70), kBlue) << "layers over the sprites";
    EXPECT_TRUE(Near(At(shot, 62, 100), kRed));

    renderer().RemoveLayer(&top);
    EXPECT_EQ(At(Shot(), 50, 50), kGreen);
    renderer().RemoveLayer(&bottom);
}

TEST_F(SceneRenderTest, TheOffscreenScreenFollowsTheScreenSize) {
    Input::SetScreenSize({64, 32});
    EXPECT_EQ(renderer().graphics().Width(), 64);
    EXPECT_EQ(renderer().graphics().Height(), 32);
    Input::SetScreenSize({80, 48});
    MakeCamera();
    MakeBox("Box", {0, 0}, {1, 0, 0, 1});
    const Bitmap shot = Shot();
    EXPECT_EQ(shot.Width(), 80);
    EXPECT_EQ(shot.Height(), 48);
    EXPECT_TRUE(Near(At(shot, 40, 24), kRed)) << "sprites reload on the new device";
}

// A 400 × 200 output for a game at most 1:2 wide: a 100 × 200 play area in the middle, bars on
// either side. The world and the layers are drawn inside the area and in its pixels.
TEST_F(SceneRenderTest, AWideOutputDrawsThePlayAreaInTheMiddleAndSideBarsAround) {
    Screen::SetWidestAspect(0.5f);
    Input::SetScreenSize({400, 200});
    EXPECT_EQ(Input::screenSize(), (Vector2{100, 200})) << "the game sees the play area";
    MakeCamera();
    MakeBox("Centre", {0, 0}, {1, 0, 0, 1});         // the area's middle: x 180..220 of the output
    MakeBox("OnTheEdge", {-2.5f, 0}, {0, 1, 0, 1});  // half outside the area: cut at its edge
    struct Corner : RenderLayer {
        int layerOrder() const override { return 0; }
        void DrawLayer(RenderSystem& r) override {
            r.graphics().FillRect({0, 0, 10, 10}, {0, 0, 1, 1});
        }
    } corner;
    renderer().AddLayer(&corner);

    Bitmap shot = Shot();
    EXPECT_TRUE(Near(At(shot, 200, 100), kRed)) << "the camera's centre is the area's";
    EXPECT_TRUE(Near(At(shot, 152, 100), kGreen)) << "inside the area's left edge";
    EXPECT_EQ(At(shot, 147, 100), (Rgba8{0, 0, 0, 255}))
        << "outside it: a bare bar without SideBars";
    EXPECT_TRUE(Near(At(shot, 155, 5), kBlue)) << "a layer's origin is the area's corner";
    EXPECT_EQ(At(shot, 240, 150), kBackground);

    GameObject* style = GameObject::Create("Bars");
    auto* bars = style->AddComponent<SideBars>();
    bars->topColor = bars->bottomColor = {0, 1, 1, 1};
    bars->starsPerBar = 0;
    shot = Shot();
    EXPECT_TRUE(Near(At(shot, 20, 100), kCyan)) << "the bars in their style";
    EXPECT_TRUE(Near(At(shot, 380, 100), kCyan));
    EXPECT_TRUE(Near(At(shot, 200, 100), kRed));

    const Bitmap half = shot.Resized(200, 100);
    EXPECT_TRUE(Near(ScreenPixel(half, 100, 50), kRed)) << "a smaller picture of the same output";
    EXPECT_TRUE(Near(ScreenPixel(half, 10, 50), kCyan));
    renderer().RemoveLayer(&corner);
    Screen::SetWidestAspect(0);
}

TEST_F(SceneRenderTest, AScreenshotThatCannotBeWrittenIsAnErrorNotACrash) {
    MakeCamera();
    EXPECT_FALSE(renderer().SaveScreenshot("/no/such/folder/shot.png"));
    EXPECT_GE(ErrorLinesMentioning("/no/such/folder/shot.png"), 1);
}

}  // namespace
}  // namespace upshot
