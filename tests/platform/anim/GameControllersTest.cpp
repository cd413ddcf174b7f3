// The game's own controllers (content/anim): each reads cleanly, has the states and parameters
// the game names, and plays the way the game relies on.
#include <gtest/gtest.h>

#include "AnimProbe.h"
#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

constexpr float kFrame = 1.0f / 144.0f;

struct GameControllersTest : ::testing::Test {
    void SetUp() override {
        Log::Clear();
        ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
        AnimatorControllerLibrary::ClearCache();
    }
    // The probe supplies the colour that tracks write and the Death method that an event calls.
    // The field probe is replaced on each call, so it refers to the object made last.
    Animator* Make(const char* controller) {
        GameObject* go = GameObject::Create(controller);
        probe = go->AddComponent<AnimProbe>();
        Animator* a = go->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }
    // Runs whole frames until the time is reached, so it rounds up: 0.1 s is 14.4 frames and takes
    // 15.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    World world;
    AnimProbe* probe = nullptr;
};

// Looks up names exactly as the game spells them, where an index of 0 or more means found. Extra
// states or parameters in a file do not fail the test. Each controller is also played briefly, and
// the error count at the end covers all of them.
TEST_F(GameControllersTest, EachHasTheNamesTheGameUses) {
    struct Case {
        const char* controller;
        std::vector<const char*> states;
        std::vector<const char*> parameters;
    };
    const Case cases[] = {
        {"Shake", {"Idle", "Shake"}, {}},
        {"Disappear", {"Idle", "Disappear"}, {}},
        {"Flicker", {"Idle", "Flicker"}, {}},
        {"Beginner", {"Show", "End"}, {"BegginerEnd"}},
        {"TextPage", {"Idle", "Show", "Hide"}, {"start", "end"}},
        {"Dialogue", {"Idle", "Show"}, {"Dialogue"}},
        {"Break", {"Idle", "Death"}, {"Death"}},
        {"GR", {"Idle", "GR"}, {"GR"}},
        {"Flash", {"Idle", "Flash"}, {"flash"}},
        {"Rocket", {"Idle", "Up", "Boom"}, {"up", "boom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        auto controller = AnimatorControllerLibrary::Get(c.controller);
        ASSERT_TRUE(controller);
        for (const char* s : c.states) EXPECT_GE(controller->FindState(s), 0) << s;
        for (const char* p : c.parameters) EXPECT_GE(controller->FindParameter(p), 0) << p;
        Animator* a = Make(c.controller);
        Run(0.1f);
        EXPECT_TRUE(a->hasController());
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(GameControllersTest, CameraShakeMovesAndComesBackToIdle) {
    Animator* a = Make("Shake");
    a->transform()->SetLocalPosition({0, 0, -10});
    a->Play("Shake");
    float largest = 0;
    for (float t = 0; t < 0.4f; t += kFrame) {
        world.Frame(kFrame);
        // Measures x and y only, as the resting z of -10 would otherwise hide the shake.
        largest = std::max(largest, a->transform()->localPosition().xy().magnitude());
    }
    EXPECT_GT(largest, 0.15f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_NEAR(Vector3::Distance(a->transform()->localPosition(), {0, 0, -10}), 0, 1e-5f);
}

// The event must fall between 0.35 s and 0.55 s, when the colour has already faded below half. The
// bool stays true afterwards, and neither that nor setting it again may bring a second Death.
TEST_F(GameControllersTest, BreakEndsByCallingDeathOnce) {
    Animator* a = Make("Break");
    a->SetBool("Death", true);
    Run(0.35f);
    EXPECT_EQ(probe->deaths, 0);
    EXPECT_LT(probe->color.a, 0.5f);
    Run(0.2f);
    EXPECT_EQ(probe->deaths, 1);
    a->SetBool("Death", true);  // hit again while breaking: no restart
    Run(0.5f);
    EXPECT_EQ(probe->deaths, 1);
}

// Each overlay must still be active when a trigger is set and inactive a second after its last
// one. For TextPage, "start" comes at about 0.5 s and "end" at 1.5 s, and it is hidden by 2.5 s.
TEST_F(GameControllersTest, OverlaysHideThemselvesAfterFadingOut) {
    struct Case {
        const char* controller;
        std::vector<const char*> triggers;  // set one after another, a second apart
    };
    const Case cases[] = {
        {"Beginner", {"BegginerEnd"}},
        {"TextPage", {"start", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        Animator* a = Make(c.controller);
        Run(0.5f);
        for (const char* trigger : c.triggers) {
            EXPECT_TRUE(a->gameObject()->activeSelf());
            a->SetTrigger(trigger);
            Run(1.0f);
        }
        EXPECT_FALSE(a->gameObject()->activeSelf());
    }
}

TEST_F(GameControllersTest, FlickerKeepsFlickeringWhilePlayedEveryFrame) {
    Animator* a = Make("Flicker");
    float lowest = 1;
    int dips = 0;
    bool low = false;
    for (float t = 0; t < 1.6f; t += kFrame) {
        // Play on a state already playing lets it go on. If it restarted the state, the flicker
        // would never get past its first frame.
        a->Play("Flicker");  // as the energy window does every frame of a long hold
        world.Frame(kFrame);
        lowest = std::min(lowest, probe->color.a);
        // Counts only the step from above 0.3 to below it, so a dip lasting many frames counts
        // once: alphas 1, 0.2, 0.1, 0.6, 0.2 make two dips.
        if (!low && probe->color.a < 0.3f) ++dips;
        low = probe->color.a < 0.3f;
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GE(dips, 3);  // 1.6 s of 0.5 s flickers
    // Without further Play calls, 0.6 s outlasts one flicker of 0.5 s, so it must have ended in
    // Idle with full alpha.
    Run(0.6f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(probe->color.a, 1);
}

}  // namespace
}  // namespace upshot
