// What a canvas puts on screen: images and labels in hierarchy order, scaled with the screen,
// Chinese captions as glyphs, and labels that are not rendered again for a colour change.
#include <string>

#include "UIScene.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace upshot {
namespace {

bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

std::string Show(Rgba8 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ")";
}

// A 360 × 640 screen with a canvas laid out for 720 × 1280: one canvas unit is half a pixel.
class CanvasDrawTest : public UIScene {
protected:
    CanvasDrawTest() : UIScene({360, 640}) {}
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        canvas->gameObject()->AddComponent<CanvasScaler>()->referenceResolution = {720, 1280};
    }

    RenderSystem& renderer() { return world.Service<RenderSystem>(); }
    Bitmap Picture() {
        renderer().Render();
        return renderer().graphics().ReadPixels();
    }
    /// The pixel at (x, y) counted from the bottom-left corner.
    static Rgba8 At(const Bitmap& screen, int x, int y) {
        return screen.At(x, screen.Height() - 1 - y);
    }
    /// Pixels in [x0, x1) × [y0, y1) brighter than 180 in every channel (white glyphs).
    static int WhitePixels(const Bitmap& screen, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 p = At(screen, x, y);
                lit += p.r > 180 && p.g > 180 && p.b > 180;
            }
        return lit;
    }

    Text* MakeLabel(const char* name, Rect box, const char* caption) {
        auto* label = MakeRect(name, canvas, box)->gameObject()->AddComponent<Text>();
        label->text = caption;
        label->fontSize = 64;
        label->alignment = TextAnchor::MiddleCenter;
        return label;
    }

    Canvas* canvas = nullptr;
};

TEST_F(CanvasDrawTest, DrawsImagesAndAChineseLabelInHierarchyOrder) {
    const Color night{0.05f, 0.1f, 0.3f, 1};
    Image* sky = MakeImage("Sky", canvas, {0, 0, 0, 0}, night);
    auto* skyRect = sky->rectTransform();
    skyRect->SetAnchorMax({1, 1});
    skyRect->SetSizeDelta({0, 0});
    Image* red =
        MakeImage("Red", canvas, {40, 40, 200, 100}, {1, 0, 0, 1});    // pixels 20..120 × 20..70
    MakeImage("Mark", red, {0, 0, 40, 100}, {1, 1, 0, 1});             // its child, pixels 20..40
    MakeImage("Glass", canvas, {140, 40, 200, 100}, {0, 1, 0, 0.5f});  // pixels 70..170, over red
    MakeLabel("Best", {40, 400, 640, 200}, "最高分: 123");             // pixels 20..340 × 200..300
    MakeLabel("Rate", {40, 700, 640, 200}, "高帧率: 开");              // pixels 20..340 × 350..450

    const Bitmap screen = Picture();
    ASSERT_EQ(screen.Width(), 360);
    renderer().graphics().SavePNG("ui_canvas.png");
    const struct {
        const char* what;
        int x, y;
        Rgba8 expected;
    } pixels[] = {
        {"sky", 5, 5, Rgba8::From(night)},
        {"child over its parent", 30, 45, {255, 255, 0, 255}},
        {"parent", 60, 45, {255, 0, 0, 255}},
        {"half-transparent green over red", 100, 45, {128, 128, 0, 255}},
        {"half-transparent green over the sky", 150, 45, Rgba8::From({0.025f, 0.55f, 0.15f, 1})},
        {"sky right of the glass", 175, 45, Rgba8::From(night)},
    };
    for (const auto& p : pixels)
        EXPECT_TRUE(Near(At(screen, p.x, p.y), p.expected))
            << p.what << ": " << Show(At(screen, p.x, p.y));

    // The captions are drawn as glyphs inside their boxes: lit, but not solid blocks.
    for (int top : {300, 450}) {
        const int lit = WhitePixels(screen, 20, top - 100, 340, top);
        EXPECT_GT(lit, 300) << "caption under y=" << top;
        EXPECT_LT(lit, 320 * 100 / 3) << "caption under y=" << top;
    }
    EXPECT_EQ(WhitePixels(screen, 0, 300, 360, 350), 0);  // nothing between them
}

TEST_F(CanvasDrawTest, AColourChangeDoesNotRenderTheTextAgain) {
    Text* label = MakeLabel("Tips", {40, 400, 640, 200}, "高帧率: 开");
    Picture();
    TextRenderer& text = renderer().text();
    const int rendered = text.RenderCount();
    EXPECT_GT(WhitePixels(Picture(), 20, 200, 340, 300), 300);

    label->color = {1, 0, 0, 1};
    const Bitmap red = Picture();
    EXPECT_EQ(WhitePixels(red, 20, 200, 340, 300), 0);
    for (float alpha = 1; alpha >= 0; alpha -= 0.25f) {  // a fade
        label->color.a = alpha;
        Picture();
    }
    label->GetComponent<RectTransform>()->SetAnchoredPosition({60, 380});  // a move neither
    Picture();
    EXPECT_EQ(text.RenderCount(), rendered);

    label->color = Color::White();
    label->text = "高帧率: 关";
    Picture();
    EXPECT_EQ(text.RenderCount(), rendered + 1);
}

TEST_F(CanvasDrawTest, RichTextReadsTagsFromTheStart) {
    auto* popup =
        MakeRect("Popup", canvas, {40, 400, 640, 200})->gameObject()->AddComponent<RichText>();
    EXPECT_TRUE(popup->richText);
    EXPECT_FALSE(MakeLabel("Plain", {40, 700, 640, 200}, "")->richText);
    popup->text = "<color=#FF0000>+5</color>";
    popup->fontSize = 120;
    popup->alignment = TextAnchor::MiddleCenter;
    const Bitmap screen = Picture();
    int reddish = 0;
    for (int y = 200; y < 300; ++y)
        for (int x = 20; x < 340; ++x) {
            const Rgba8 p = At(screen, x, y);
            reddish += p.r > 180 && p.g < 60 && p.b < 60;
        }
    EXPECT_GT(reddish, 100);  // the tag coloured it; shown as text it would be white
}

TEST_F(CanvasDrawTest, PreserveAspectFitsTheSpriteInsideTheRectOnThePivotsSide) {
    struct Case {
        Vector2 pivot;
        float aspect;
        Rect drawn;  ///< local, relative to the pivot
    };
    const Case cases[] = {
        {{0, 0}, 1, {0, 0, 100, 100}},            // a wide rect: the picture keeps to the left
        {{0.5f, 0.5f}, 1, {-50, -50, 100, 100}},  // centred
        {{1, 0}, 0.5f, {-50, 0, 50, 100}},        // to the right
        {{0, 0}, 4, {0, 0, 200, 50}},             // wider than the rect: it shrinks in height
    };
    Image* image = MakeImage("Picture", canvas, {0, 0, 200, 100});
    image->preserveAspect = true;
    for (const Case& c : cases) {
        image->rectTransform()->SetPivot(c.pivot);
        const Rect r = image->DrawRect(c.aspect);
        EXPECT_EQ(r.x, c.drawn.x);
        EXPECT_EQ(r.y, c.drawn.y);
        EXPECT_EQ(r.width, c.drawn.width);
        EXPECT_EQ(r.height, c.drawn.height);
    }
    image->preserveAspect = false;
    EXPECT_EQ(image->DrawRect(1).width, 200);
}

}  // namespace
}  // namespace upshot
