// Timing of tweens: eases, completion, killing, time bases and when a new tween starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"

namespace upshot {
namespace {

constexpr float kStep = 0.1f;

struct TweenTimingTest : ::testing::Test {
    World world;
    float value = 0;
    int updates = 0;
    int completions = 0;

    // Animates the fixture's own value from wherever it stands and counts the callbacks. Tests
    // that need other callbacks set them on the returned handle.
    Tween FloatTo(float end, float seconds) {
        return Tweener::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completions; });
    }
    void Run(int frames, float seconds = kStep) {
        for (int i = 0; i < frames; ++i) world.Frame(seconds);
    }
};

TEST_F(TweenTimingTest, ValueAtHalfTimeFollowsTheEase) {
    struct Case {
        const char* name;
        bool setEase;
        Ease ease;
        float expected;  // share of the way at half time
    };
    // The first row sets no ease, so its ease column is not used; it must match the explicit
    // OutQuad row.
    const Case cases[] = {
        {"default is OutQuad", false, Ease::Linear, 0.75f},
        {"Linear", true, Ease::Linear, 0.5f},
        {"OutQuad", true, Ease::OutQuad, 0.75f},
        {"InQuad", true, Ease::InQuad, 0.25f},
        {"InOutQuad", true, Ease::InOutQuad, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 2;
        Tween t = FloatTo(6, 1.0f);
        if (c.setEase) t.SetEase(c.ease);
        Run(5);
        // The way runs from 2 to 6, so a share of 0.75 gives 2 + 4 * 0.75 = 5.
        EXPECT_NEAR(value, 2 + 4 * c.expected, 1e-4f);
        // Stopped at half time, or it would go on writing the value during the next case.
        t.Kill();
    }
}

// Reduced motion: the overshooting eases go the same way but never past the end.
TEST_F(TweenTimingTest, AGentleTweenNeverPassesItsEnd) {
    for (Ease ease : {Ease::OutBack, Ease::OutElastic, Ease::InOutBack}) {
        value = 0;
        float highest = 0;
        Tweener::SetGentle(true);
        // Samples the value after each step, since an overshoot in the middle would not show in
        // the end value.
        FloatTo(1, 1.0f).SetEase(ease).OnUpdate([&] { highest = std::max(highest, value); });
        Run(11);
        // Switched off again so that the last part of this test sees the eases unchanged.
        Tweener::SetGentle(false);
        EXPECT_LE(highest, 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(value, 1.0f);
    }
    float highest = 0;
    FloatTo(1, 1.0f).SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, value); });
    // The loop left the value at 1. Resetting it after the tween is made but before its first
    // frame works because the start is read at the first step; from 1 to 1 there would be nothing
    // to overshoot.
    value = 0;
    Run(11);
    EXPECT_GT(highest, 1.05f) << "without reduced motion the pop overshoots as written";
}

TEST_F(TweenTimingTest, CompletesOnceWithTheExactEndValue) {
    FloatTo(0.3f, 0.35f);
    Run(3);
    EXPECT_EQ(completions, 0);
    Run(1);  // 0.4 s: past the end
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.3f);
    // The finishing step reports an update as well, so four frames give four updates.
    EXPECT_EQ(updates, 4);
    Run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenTimingTest, KillStopsWithoutCompletionUnlessAsked) {
    Tween plain = FloatTo(1, 1.0f).SetEase(Ease::Linear);
    Run(2);
    plain.Kill();
    EXPECT_FALSE(plain.IsActive());
    Run(5);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_EQ(completions, 0);

    Tween completed = FloatTo(5, 1.0f);
    Run(1);
    // Completing on request jumps straight to the end value and runs the callback once.
    completed.Kill(true);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
    completed.Kill(true);  // a spent handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, RealTimeTweensRunWhilePausedGameTimeOnesWait) {
    float game = 0, real = 0;
    Tweener::To([&] { return game; }, [&](float v) { game = v; }, 1, 1.0f).SetEase(Ease::Linear);
    Tweener::To([&] { return real; }, [&](float v) { real = v; }, 1, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    Run(3);
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.3f, 1e-5f);
    // At half speed two frames add 2 * 0.1 * 0.5 = 0.1 s of game time, while real time goes from
    // 0.3 to 0.5 s.
    Time::SetTimeScale(0.5f);
    Run(2);
    EXPECT_NEAR(game, 0.1f, 1e-5f);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
}

TEST_F(TweenTimingTest, TweensStartedDuringAFrameStepFromTheNext) {
    Tween second;
    FloatTo(1, 0.1f).OnComplete(
        [&] { second = FloatTo(2, 1.0f); });  // started inside the tween stage
    Run(1);
    ASSERT_TRUE(second.IsActive());
    // The new tween takes no share of the frame that made it, so a chain does not run ahead. The
    // value is still the end of the first tween.
    EXPECT_EQ(second.Elapsed(), 0);
    EXPECT_EQ(value, 1);
    Run(1);
    EXPECT_NEAR(second.Elapsed(), kStep, 1e-6f);
}

TEST_F(TweenTimingTest, ASpentHandleNeverTouchesTheTweenThatReusesItsSlot) {
    // Shorter than one step, so a single frame finishes it and frees its slot.
    Tween first = FloatTo(1, 0.05f);
    Run(1);
    ASSERT_FALSE(first.IsActive());
    Tween second = FloatTo(2, 1.0f);  // takes the freed slot
    // If the old handle still matched the slot, this would finish the second tween early.
    first.Kill(true);
    first.SetEase(Ease::InQuad);
    EXPECT_TRUE(second.IsActive());
    Run(10);
    EXPECT_EQ(value, 2);
}

TEST_F(TweenTimingTest, CallbacksMayKillTheirOwnTween) {
    // Declared ahead of the assignment so that the callback can capture the handle by reference
    // and find it filled in when it runs.
    Tween self;
    self = FloatTo(1, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Run(3);
    // A count of 1 means that the counter set in FloatTo did not run beside this callback, and
    // that no later frame called it again.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.Service<TweenSystem>().activeCount(), 0);
}

}  // namespace
}  // namespace upshot
