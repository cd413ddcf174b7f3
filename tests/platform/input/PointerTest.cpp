// Presses and releases on colliders, found through the main camera.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

// Drives presses through the world's frames and records which object hears of them. The fixture
// gives each object it makes a box collider and a probe, and the probes append their object's name
// and the event to one shared string. A test queues pointer events in screen pixels, runs a frame,
// and compares that string, which checks the receiver, the kind of event and the order at once.
class PressProbe : public Component {
    UPSHOT_COMPONENT(PressProbe, Component)
public:
    // Not owned. The callbacks use it without a null check, so it must be set before the object
    // can be pressed, as Make does.
    std::string* log = nullptr;

protected:
    void OnPointerDown() override { *log += name() + ":down "; }
    void OnPointerUp() override { *log += name() + ":up "; }
    void OnPointerCancel() override { *log += name() + ":cancel "; }
};
UPSHOT_REFLECT(PressProbe) {}

namespace {

struct PointerTest : ::testing::Test {
    void SetUp() override {
        // Input is static and outlasts the fixture, so buttons and keys of the previous test are
        // cleared first.
        Input::Reset();
        Input::SetScreenSize({1080, 1920});
        world.Service<InputSystem>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 10;  // 20 units tall: 96 pixels a unit
        // Covers x from -5 to 5 and y from -8 to -2. The button covers x 2 to 4 and y 7 to 9, so
        // the two do not overlap and {-4, 5} lies on neither.
        pad = Make("Pad", {0, -5}, {10, 6});
        Make("Button", {3, 8}, {2, 2});
    }
    GameObject* Make(const char* name, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        go->AddComponent<PressProbe>()->log = &log;
        return go;
    }
    /// The screen pixel of a world point for this camera (centre 540, 960; 96 pixels a unit).
    static Vector2 Screen(Vector2 world) { return {540 + world.x * 96, 960 + world.y * 96}; }
    void Frame() { world.Frame(1.0f / 144); }

    World world;
    std::string log;
    GameObject* pad = nullptr;
};

TEST_F(PointerTest, ReleaseGoesToTheObjectThatGotThePressWhereverThePointerIs) {
    struct Case {
        const char* what;
        Vector2 down, up;
        const char* expected;
        PointerAction end = PointerAction::Up;
    };
    const std::vector<Case> cases = {
        {"press and release on the pad", {0, -5}, {1, -4}, "Pad:down Pad:up "},
        {"release far away still goes to the pad", {0, -5}, {4, 9}, "Pad:down Pad:up "},
        {"press on the button", {3, 8}, {0, -5}, "Button:down Button:up "},
        {"press on nothing", {-4, 5}, {0, -5}, ""},
        {"a cancelled press is no release",
         {0, -5},
         {0, -5},
         "Pad:down Pad:cancel ",
         PointerAction::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Input::QueuePointer(PointerAction::Down, Screen(c.down));
        Frame();
        // The move gets a frame of its own, so the pointer is already away from the pressed object
        // when the release arrives.
        Input::QueuePointer(PointerAction::Move, Screen(c.up));
        Frame();
        Input::QueuePointer(c.end, Screen(c.up));
        Frame();
        EXPECT_EQ(log, c.expected);
        // Code that polls the button must not take a cancelled press for a release, yet the button
        // is no longer held in either case.
        EXPECT_EQ(Input::GetMouseButtonUp(0), c.end == PointerAction::Up);
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(PointerTest, PressAndReleaseInOneFrameAndInactiveTargets) {
    Input::QueuePointer(PointerAction::Down, Screen({0, -5}));
    // Both events wait for the same frame. Neither may swallow the other, so the down and up flags
    // are both true after it.
    Input::QueuePointer(PointerAction::Up, Screen({0, -5}));
    Frame();
    EXPECT_EQ(log, "Pad:down Pad:up ");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    log.clear();
    Input::QueuePointer(PointerAction::Down, Screen({0, -5}));
    Frame();
    pad->SetActive(false);  // deactivated while pressed: the release reaches nobody
    Input::QueuePointer(PointerAction::Up, Screen({0, -5}));
    Frame();
    EXPECT_EQ(log, "Pad:down ");
    Input::QueuePointer(PointerAction::Down, Screen({0, -5}));
    Frame();
    EXPECT_EQ(log, "Pad:down ");  // an inactive collider takes no press
}

TEST_F(PointerTest, KeysGoDownForOneFrame) {
    // No key release is queued, so it is the next frame alone that clears the flag.
    Input::QueueKey(Input::KeyFromName("T"));
    Input::QueueKey(Input::KeyFromName("Space"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Y));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
    EXPECT_EQ(Input::KeyFromName("F13"), KeyCode::None);
}

}  // namespace
}  // namespace upshot
