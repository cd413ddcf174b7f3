// Layout of rects: anchors, pivot, anchored position, size and offsets, nesting, the canvas
// covering the screen and its scale factor.
#include <cmath>
#include <ostream>

#include "UIScene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/AspectRatioFitter.h"

namespace upshot {

// Lets a failed expectation print the rect it got. It stands outside the unnamed namespace because
// gtest's streaming templates find it by the argument's namespace, and that lookup does not reach
// into an unnamed one.
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

// Absolute tolerance, in whatever unit is compared: pixels, canvas units or a scale factor. It
// absorbs float rounding from divisions and square roots. A NaN compares false, so a broken layout
// fails rather than slips through.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool Near(const Rect& a, const Rect& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.width, b.width) && Near(a.height, b.height);
}

// Fixes the screen at 1080 × 1920 before a test makes its canvas, so the centre is (540, 960).
// Canvases made here have no scaler unless a test adds one, so one unit is one pixel and expected
// values can be worked out by hand.
class RectTransformTest : public UIScene {
protected:
    RectTransformTest() : UIScene({1080, 1920}) {}
    // The tests read computed rects only, so frames run the layout without drawing.
    void SetUp() override { world.Service<RenderSystem>().SetEnabled(false); }

    // Leaves anchors, pivot and size at their defaults, unlike MakeRect, which pins everything to
    // the lower-left corner. Tests that set no anchors rely on the default being the parent's
    // centre. The cast holds because the object is created with RectTransform as its transform
    // type.
    RectTransform* Child(Component* parent) {
        return static_cast<RectTransform*>(
            GameObject::Create("Rect", RectTransform::StaticType(), parent->transform())
                ->transform());
    }
};

// Inputs of one layout and its expected result. The size is the anchor span plus sizeDelta; the
// pivot lands at anchoredPosition from the pivot's share of the anchor area.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screenRect;   ///< expected world rect, pixels
    Vector2 position;  ///< expected world position (the pivot), pixels
};

TEST_F(RectTransformTest, PlacesRectsInsideTheScreenByAnchorsPivotPositionAndSize) {
    // Worked through for "stretched, inset and moved": the size is 1080 - 100 = 980 by 1920 - 200
    // = 1720, the pivot is at (540 + 10, 960), and the lower-left corner is (550 - 490, 960 - 860)
    // = (60, 100).
    const LayoutCase cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50},
         {540, 960}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {10, 20, 100, 50},
         {10, 20}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {970, 1850, 100, 50},
         {1070, 1900}},
        {"left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {200, 100},
         {540, 910, 200, 100},
         {540, 960}},
        {"stretched over all",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1080, 1920},
         {540, 960}},
        {"stretched, inset and moved",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, 0},
         {-100, -200},
         {60, 100, 980, 1720},
         {550, 960}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}, {540, 1920}},
        {"right column",
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {-5, 0},
         {80, -40},
         {995, 20, 80, 1880},
         {1075, 960}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : cases) {
        // A new child for each case, so no field carries over from the one before.
        RectTransform* rect = Child(canvas);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        // Read before any frame has run: the setters' effect must be visible at once, not only
        // after a layout pass.
        EXPECT_TRUE(Near(rect->worldRect(), c.screenRect)) << c.what << ": " << rect->worldRect();
        EXPECT_TRUE(Near(rect->position().xy(), c.position)) << c.what;
        world.Frame(kFrame);  // the per-frame layout pass keeps it there
        EXPECT_TRUE(Near(rect->worldRect(), c.screenRect))
            << c.what << " after a frame: " << rect->worldRect();
    }
}

TEST_F(RectTransformTest, OffsetsSetAndReadBack) {
    Canvas* canvas = MakeCanvas("Canvas");
    // A window stretched over its anchor area with both offsets zero covers exactly that area.
    RectTransform* window = Child(canvas);
    window->SetAnchorMin({0, 0});
    window->SetAnchorMax({1, 1});
    // Arbitrary values that the offsets must replace. With a centred pivot they amount to offsets
    // (-2, -32) and (68, 8), so zeroing both corners has to reset position and size alike.
    window->SetAnchoredPosition({33, -12});
    window->SetSizeDelta({70, 40});
    window->SetOffsetMin({0, 0});
    window->SetOffsetMax({0, 0});
    EXPECT_TRUE(Near(window->worldRect(), {0, 0, 1080, 1920})) << window->worldRect();
    EXPECT_TRUE(Near(window->sizeDelta(), {0, 0}));
    EXPECT_TRUE(Near(window->anchoredPosition(), {0, 0}));

    // Insets: offsets read back as set, and the rect moves in by them.
    window->SetOffsetMin({20, 30});
    // The upper-right corner moves to (1080 - 40, 1920 - 50) = (1040, 1870); from (20, 30) that
    // leaves 1020 × 1840.
    window->SetOffsetMax({-40, -50});
    EXPECT_TRUE(Near(window->offsetMin(), {20, 30}));
    EXPECT_TRUE(Near(window->offsetMax(), {-40, -50}));
    EXPECT_TRUE(Near(window->worldRect(), {20, 30, 1020, 1840})) << window->worldRect();

    // With point anchors and an off-centre pivot the offsets are the corners around the anchor.
    RectTransform* badge = Child(canvas);
    // The anchor is the screen's centre, so the corners are (540 - 100, 960 - 60) and (540 + 300,
    // 960 + 40). A quarter of the 400 width is 100, which puts the pivot exactly on the anchor in
    // x.
    badge->SetPivot({0.25f, 1});
    badge->SetOffsetMin({-100, -60});
    badge->SetOffsetMax({300, 40});
    EXPECT_TRUE(Near(badge->sizeDelta(), {400, 100}));
    EXPECT_TRUE(Near(badge->offsetMin(), {-100, -60}));
    EXPECT_TRUE(Near(badge->offsetMax(), {300, 40}));
    EXPECT_TRUE(Near(badge->worldRect(), {440, 900, 400, 100})) << badge->worldRect();
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParent) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {100, 200, 400, 300});
    RectTransform* inset = Child(panel);
    inset->SetAnchorMin({0, 0});
    inset->SetAnchorMax({1, 1});
    // A negative sizeDelta on stretched anchors is a margin: 400 - 20 by 300 - 20, centred, so 10
    // units remain on each side.
    inset->SetSizeDelta({-20, -20});
    RectTransform* corner = Child(inset);
    corner->SetAnchorMin({1, 0});
    corner->SetAnchorMax({1, 0});
    corner->SetPivot({1, 0});
    corner->SetSizeDelta({50, 50});
    EXPECT_TRUE(Near(inset->worldRect(), {110, 210, 380, 280})) << inset->worldRect();
    EXPECT_TRUE(Near(corner->worldRect(), {440, 210, 50, 50})) << corner->worldRect();

    // Resizing and moving the panel carries both along at once.
    panel->SetSizeDelta({600, 300});
    // No frame runs between these edits and the reads below, so a parent's change must reach
    // grandchildren immediately.
    panel->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(Near(inset->worldRect(), {10, 10, 580, 280})) << inset->worldRect();
    EXPECT_TRUE(Near(corner->worldRect(), {540, 10, 50, 50})) << corner->worldRect();

    // Scale acts about the pivot, and so does rotation.
    corner->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(Near(corner->worldRect(), {490, 10, 100, 100})) << corner->worldRect();
    RectTransform* bar = Child(canvas);
    bar->SetSizeDelta({100, 50});
    // Degrees. A quarter turn about the centre swaps the extents, so worldRect spans 515..565 ×
    // 910..1010.
    bar->SetLocalRotation(90);
    EXPECT_TRUE(Near(bar->worldRect(), {515, 910, 50, 100})) << bar->worldRect();
    // Inside the turned bar only; unrotated, it would end at y = 985.
    EXPECT_TRUE(bar->ContainsScreenPoint({540, 1000}));
    EXPECT_FALSE(bar->ContainsScreenPoint({585, 960}));  // inside the unrotated rect only
}

TEST_F(RectTransformTest, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* range = Child(canvas);
    // The anchor is the centre, so the anchored position becomes (300 - 540, 400 - 960). If it
    // were not updated, the next layout pass would put the rect back.
    range->SetPosition({300, 400, 0});  // as the launch-range window follows the pointer
    EXPECT_TRUE(Near(range->anchoredPosition(), {-240, -560}));
    world.Frame(kFrame);
    EXPECT_TRUE(Near(range->position().xy(), {300, 400}));
    range->SetSizeDelta({10, 10});  // a later edit keeps the moved place
    EXPECT_TRUE(Near(range->position().xy(), {300, 400}));
}

// One screen and scaler setting with the expected factor; rootSize is the screen divided by that
// factor.
struct ScaleCase {
    Vector2 screen, reference;
    float match;
    float factor;
    Vector2 rootSize;  ///< canvas units
};

// The factor blends the width and height ratios geometrically. For 1080 × 2400 these are 1 and
// 1.25, so a match of 0.5 gives √1.25 ≈ 1.118. A plain average, 1.125, would still pass Near on
// the factor, but the root height tells them apart: about 2133 units against 2147.
TEST_F(RectTransformTest, CanvasScalerScalesWithTheScreen) {
    const ScaleCase cases[] = {
        {{1080, 1920}, {1080, 1920}, 0, 1, {1080, 1920}},
        {{1080, 2400}, {1080, 1920}, 0, 1, {1080, 2400}},
        {{1080, 2400}, {1080, 1920}, 1, 1.25f, {864, 1920}},
        {{1080, 2400},
         {1080, 1920},
         0.5f,
         std::sqrt(1.25f),
         {1080 / std::sqrt(1.25f), 2400 / std::sqrt(1.25f)}},
        {{540, 960}, {1080, 1920}, 0, 0.5f, {1080, 1920}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* corner = Child(canvas);  // 100 units at the upper-right corner
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});
    for (const ScaleCase& c : cases) {
        // Screen and scaler are changed on the same canvas for each case, then one frame applies
        // them; the results are read only after it.
        Input::SetScreenSize(c.screen);
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        world.Frame(kFrame);
        const std::string what = std::to_string(int(c.screen.x)) + "x" +
                                 std::to_string(int(c.screen.y)) + " match " +
                                 std::to_string(c.match);
        EXPECT_TRUE(Near(canvas->scaleFactor(), c.factor)) << what << ": " << canvas->scaleFactor();
        EXPECT_TRUE(Near(
            Vector2{canvas->rectTransform()->rect().width, canvas->rectTransform()->rect().height},
            c.rootSize))
            << what;
        // With a factor of 1.25 the side is 125 pixels and the lower-left corner (955, 2275).
        const float side = 100 * c.factor;  // drawn scaled, in the screen's corner
        EXPECT_TRUE(Near(corner->worldRect(), {c.screen.x - side, c.screen.y - side, side, side}))
            << what << ": " << corner->worldRect();
    }
}

// A 9:16 frame on screens taller, wider and the same shape: the largest that fits, centred, and
// a corner button inside it stays on the frame as the screen changes.
TEST_F(RectTransformTest, AnAspectRatioFitterKeepsTheLargestRectOfItsShapeInsideItsParent) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* frame = Child(canvas);
    auto* fitter = frame->gameObject()->AddComponent<AspectRatioFitter>();
    // Width over height, so a portrait shape.
    fitter->aspectRatio = 9.0f / 16;
    RectTransform* corner = Child(frame);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 50});
    struct FitCase {
        Vector2 screen;
        Rect frame;  ///< expected world rect, pixels
    };
    // On 1080 × 2400 the width limits: the height is 1080 · 16 / 9 = 1920, leaving 240 below and
    // above. On 1920 × 1080 the height limits: the width is 607.5, leaving 656.25 on each side.
    for (const FitCase& c : {FitCase{{1080, 2400}, {0, 240, 1080, 1920}},
                             FitCase{{1920, 1080}, {656.25f, 0, 607.5f, 1080}},
                             FitCase{{1080, 1920}, {0, 0, 1080, 1920}}}) {
        Input::SetScreenSize(c.screen);
        // One frame has to both refit the frame and carry its child along.
        world.Frame(kFrame);
        EXPECT_TRUE(Near(frame->worldRect(), c.frame))
            << c.screen.x << "x" << c.screen.y << ": " << frame->worldRect();
        EXPECT_TRUE(Near(corner->worldRect(), {c.frame.x + c.frame.width - 100,
                                               c.frame.y + c.frame.height - 50, 100, 50}))
            << corner->worldRect();
    }
}

// The title's width is 1080 - 80 = 1000. Its top edge is 40 below the screen's, at 1880, so its
// bottom is at 1760.
TEST_F(RectTransformTest, ContentSetsTheRectFields) {
    const Json node = Json::parse(R"({
        "name": "Canvas",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3}],
        "children": [{"name": "Title", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -40], "sizeDelta": [-80, 120]}]}]})");
    auto tree = SceneLoader::BuildTree(node, "inline");
    ASSERT_FALSE(tree.empty());
    // The world takes over the tree, which must not be used afterwards; go on through the returned
    // root.
    GameObject* root = world.Adopt(std::move(tree), nullptr, true);
    // Null if the child is missing or has a plain transform, so the assertion below covers both.
    auto* title = dynamic_cast<RectTransform*>(root->transform()->Find("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_TRUE(Near(title->worldRect(), {40, 1760, 1000, 120})) << title->worldRect();
    // A copy is laid out the same (re-parented rects are placed by the next layout pass).
    GameObject* copy = Instantiate(title->gameObject(), root->transform());
    world.Frame(kFrame);
    EXPECT_TRUE(
        Near(static_cast<RectTransform*>(copy->transform())->worldRect(), {40, 1760, 1000, 120}));
}

}  // namespace
}  // namespace upshot
