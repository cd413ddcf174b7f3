/*
 * Drives coroutines and delayed calls by stepping a world in fixed frames, and counts the frames
 * until they take effect. Game-time waits stretch with the time scale and stand still at zero,
 * while real-time waits take the seconds passed to each frame as they are. Deactivating an object
 * ends its routines but not its delayed calls; destroying it ends the calls too.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/base/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

constexpr float kFrame = 0.01f;

// Sets the flag through a pointer once the wait is over, so the caller's variable must live for as
// long as the routine can still resume.
Routine WaitThenNote(bool realtime, float seconds, int* done) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    ++*done;
}

/// Frames of kFrame real seconds until `done` turns 1 (or -1 after 2000 frames).
int FramesUntilDone(World& world, int& done) {
    // Frames count from 1, so the result is the number of steps taken. The limit lets cases that
    // must never finish come to an end.
    for (int frame = 1; frame <= 2000; ++frame) {
        world.Frame(kFrame);
        if (done) return frame;
    }
    return -1;
}

TEST(RoutineTest, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    struct Case {
        float timeScale;
        bool realtime;
        int expectedFrames;  // 0.1 s of waiting at 0.01 s per frame
    };
    // At scale 0.06 a frame adds 0.0006 s of game time, and 0.1 / 0.0006 is about 167 frames. At
    // scale 0 game time never gets there, hence -1.
    const std::vector<Case> cases = {
        {1.0f, false, 10}, {0.06f, false, 167}, {0.0f, false, -1},
        {1.0f, true, 10},  {0.06f, true, 10},   {0.0f, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << c.timeScale << (c.realtime ? " real" : " game"));
        World world;
        auto* p = GameObject::Create("r")->AddComponent<Probe>();
        Time::SetTimeScale(c.timeScale);
        int done = 0;
        p->StartRoutine(WaitThenNote(c.realtime, 0.1f, &done));
        const int frames = FramesUntilDone(world, done);
        if (c.expectedFrames < 0)
            EXPECT_EQ(frames, -1);
        else
            EXPECT_NEAR(frames, c.expectedFrames, 1);
    }
}

TEST(RoutineTest, DelayedCallsFollowGameTimeAndSurviveDeactivationButNotDestruction) {
    struct Case {
        float timeScale;
        const char* then;  // "keep", "deactivate", "destroy", "cancel"
        int expectedFrames;
    };
    const std::vector<Case> cases = {
        {1.0f, "keep", 10},       {0.06f, "keep", 167},  {0.0f, "keep", -1},
        {1.0f, "deactivate", 10}, {1.0f, "destroy", -1}, {1.0f, "cancel", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " " << c.then);
        World world;
        Journal().clear();
        GameObject* go = GameObject::Create("d");
        auto* p = go->AddComponent<Probe>();
        Time::SetTimeScale(c.timeScale);
        p->Invoke("Ping", 0.1f);
        // Held as a std::string so that == compares the text and not two pointers.
        const std::string then = c.then;
        if (then == "deactivate") go->SetActive(false);
        if (then == "destroy") Destroy(go);
        if (then == "cancel") p->CancelInvoke("Ping");
        int frames = -1;
        // 400 frames leave ample room for the slowest call, due at about frame 167.
        for (int frame = 1; frame <= 400; ++frame) {
            world.Frame(kFrame);
            bool pinged = false;
            for (auto& line : Journal()) pinged = pinged || line == "p:Ping";
            if (pinged) {
                frames = frame;
                break;
            }
        }
        if (c.expectedFrames < 0)
            EXPECT_EQ(frames, -1);
        else
            EXPECT_NEAR(frames, c.expectedFrames, 1);
    }
}

TEST(RoutineTest, DeactivationStopsRoutinesAndNextFrameResumesOnce) {
    World world;
    GameObject* go = GameObject::Create("n");
    auto* p = go->AddComponent<Probe>();
    int ticks = 0;
    // The counter comes in as a parameter because a coroutine keeps its parameters in its own
    // frame, whereas captures would stay in the lambda object.
    auto counter = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    };
    p->StartRoutine(counter(&ticks));
    EXPECT_EQ(ticks, 1);  // runs at once up to its first wait
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(ticks, 3);
    go->SetActive(false);
    world.Frame(kFrame);
    go->SetActive(true);
    world.Frame(kFrame);
    // Switching the object on again does not revive the stopped routine, so the count stays where
    // it was.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(RoutineTest, UnknownMethodForADelayedCallIsAnErrorLine) {
    World world;
    auto* p = GameObject::Create("x")->AddComponent<Probe>();
    const int before = Log::ErrorCount();
    p->Invoke("NoSuchMethod", 0.1f);
    p->Invoke("Add", 0.1f);  // takes arguments: cannot be called by name
    EXPECT_EQ(Log::ErrorCount(), before + 2);
    // A refused call leaves nothing pending.
    EXPECT_FALSE(p->IsInvoking("NoSuchMethod"));
}

}  // namespace
}  // namespace upshot
