// The camera's mapping between the world and the screen, and which camera is the main one.
#include "platform/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is shared by all tests in the process, so the usual one is put back.
    void TearDown() override { Input::SetScreenSize({1080, 1920}); }

    Camera* MakeCamera(const char* name, Vector3 position = {}, float size = 5) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }

    World world;
};

struct ViewCase {
    // Half the height of the view in world units; the width follows from the screen's shape.
    float size;
    Vector2 screen;
    Vector3 position;
};

TEST_F(CameraTest, MapsTheViewOntoTheScreenBothWays) {
    const ViewCase cases[] = {
        {5, {1080, 1920}, {0, 0, -10}},
        {12.5f, {1080, 1920}, {0, 0, -10}},
        {5, {1080, 2400}, {0, 0, -10}},
        {12.5f, {1080, 2400}, {3.5f, 140, -10}},  // a camera that has climbed the course
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", screen " << c.screen.x << "x"
                                        << c.screen.y << ", camera at y " << c.position.y);
        Input::SetScreenSize(c.screen);
        Camera* camera = MakeCamera("Camera", c.position, c.size);
        // For size 5 on 1080x1920 this is 5 * 0.5625 = 2.8125, and for 12.5 on 1080x2400 it is
        // 12.5 * 0.45 = 5.625.
        const float halfWidth = c.size * c.screen.x / c.screen.y;

        EXPECT_EQ(camera->pixelWidth(), static_cast<int>(c.screen.x));
        EXPECT_EQ(camera->pixelHeight(), static_cast<int>(c.screen.y));
        EXPECT_FLOAT_EQ(camera->aspect(), c.screen.x / c.screen.y);
        // The camera's own position maps to the middle of the screen. The z of a screen point is
        // the distance in front of the camera, so it is 0 here and 10 for the corner below.
        ExpectNear(camera->WorldToScreenPoint(c.position), {c.screen.x / 2, c.screen.y / 2, 0});
        ExpectNear(camera->WorldToScreenPoint(c.position + Vector3{halfWidth, c.size, 10}),
                   {c.screen.x, c.screen.y, 10});
        ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}),
                   c.position + Vector3{-halfWidth, -c.size, 10});
        // Viewport coordinates run from 0 to 1 from the bottom left, so (1, 0.5) is the middle of
        // the right edge.
        ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 0}),
                   c.position + Vector3{halfWidth, 0, 0});
        ExpectNear(camera->WorldToViewportPoint(c.position + Vector3{-halfWidth, c.size, 0}),
                   {0, 1, 0});

        // Several of these points lie far outside the view: the mapping must carry on past the
        // edges without clamping, or the way back would miss them.
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-2.25f, 7.5f, 0}, Vector3{4, -130, 1},
                              Vector3{0.1f, 150, 0}}) {
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
        }
        // The same round trip the other way, again with a point off the screen.
        for (Vector3 screen : {Vector3{0, 0, 0}, Vector3{540, 1200, 10}, Vector3{1079.5f, 3, 0},
                               Vector3{-50, 2500, 0}}) {
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
        }
        const Rect view = camera->ViewRect();
        EXPECT_NEAR(view.height, 2 * c.size, 1e-3f);
        EXPECT_NEAR(view.width, 2 * halfWidth, 1e-3f);
        Destroy(camera->gameObject());
        // The destroy needs a frame to take effect; without it the cameras of earlier rounds would
        // pile up in the world.
        world.Frame(1.0f / 144);
    }
}

TEST_F(CameraTest, ADegenerateSizeStillMapsToFiniteNumbers) {
    // Size 0 makes a view without height, where a careless division would give infinity or NaN.
    // The check below refuses both.
    Camera* camera = MakeCamera("Camera", {}, 0);
    const Vector3 world = camera->ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraElseTheFirstCamera) {
    // With no camera in the world the answer is null, so callers have to allow for it.
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);

    // The tag outranks creation order, though the second camera is the later one.
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);

    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first) << "a disabled camera is not the main one";
    second->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);

    second->gameObject()->SetActive(false);
    // Both objects are off now, so not even the tag helps.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "cameras on inactive objects do not count";

    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), second) << "re-enabled cameras keep their creation order";
    // With neither camera tagged, creation order decides again, whatever was switched off and on
    // before.
    second->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), first);

    Destroy(first->gameObject());
    // Once the destroyed camera is gone it must no longer be found, and the remaining one takes
    // over without a tag.
    world.Frame(1.0f / 144);
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace upshot

namespace upshot {
namespace {

// The game's logical screen for a window or picture: the play area 1080 wide, at most 9:16.
TEST(ScreenTest, TheLogicalOutputKeepsThePlayAreaTheSameWidthOnEveryShape) {
    struct Case {
        Vector2 pixels, output;
        Rect area;
    };
    // Wide windows fix the height at 1920: 1920x1080 gives 1920 * 1920 / 1080 = 3413 across,
    // leaving (3413 - 1080) / 2 = 1166.5 for each bar. A square gives 1920 across and bars of 420.
    // Windows no wider than 9:16 fix the width at 1080 instead, so 1080x2400 keeps its full
    // height.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}},
        {{540, 960}, {1080, 1920}, {0, 0, 1080, 1920}},       // a small window: scaled up
        {{1080, 2400}, {1080, 2400}, {0, 0, 1080, 2400}},     // a tall phone: all of it plays
        {{1920, 1080}, {3413, 1920}, {1166, 0, 1080, 1920}},  // a desktop: bars either side
        {{1000, 1000}, {1920, 1920}, {420, 0, 1080, 1920}},
    };
    // A setting for the whole process, like the output size; both are put back at the end of the
    // test.
    Screen::SetWidestAspect(9.0f / 16.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << "x" << c.pixels.y);
        const Vector2 output = Screen::LogicalOutputFor(c.pixels, 1080, 9.0f / 16.0f);
        EXPECT_EQ(output, c.output);
        Screen::SetOutputSize(output);
        const Rect area = Screen::area();
        // A bar may come out at half a pixel, as with 1166.5, so the left edge is allowed one
        // pixel of rounding.
        EXPECT_NEAR(area.x, c.area.x, 1);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_NEAR(area.width, c.area.width, 0.5f);
        EXPECT_EQ(area.height, c.area.height);
        EXPECT_TRUE(Screen::InArea({area.x + 1, 1}));
        // Area coordinates count from the area's own corner, so the width of the left bar is taken
        // off.
        EXPECT_EQ(Screen::OutputToArea({area.x + 10, 20}), (Vector2{10, 20}));
    }
    // The square's left bar runs to x 420, so x 10 lies within it.
    EXPECT_FALSE(Screen::InArea({10, 10})) << "the last output has a bar at its left";
    Screen::SetWidestAspect(0);
    Screen::SetOutputSize({1080, 1920});
}

}  // namespace
}  // namespace upshot
