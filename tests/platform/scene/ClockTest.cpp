#include "platform/scene/Clock.h"

#include <gtest/gtest.h>

#include "platform/scene/Time.h"

namespace upshot {
namespace {

// What the window's clock keeps to: the game's frame rate while something moves, no more than the
// display shows while nothing new is drawn or the game is paused, a third of that while only
// small things move on a screen nobody touches, and nothing of its own where the host (a
// browser) calls the frames.
TEST(ClockTest, ACalmFrameWaitsForTheDisplaysRateAtMost) {
    const int before = Time::targetFrameRate();
    struct Case {
        int target, display;
        bool paces, calm;
        int pace;
        bool ambient = false;
    };
    const Case cases[] = {
        {144, 60, true, false, 144},     {144, 60, true, true, 60},
        {30, 60, true, true, 30},        {-1, 60, true, false, 0},
        {-1, 60, true, true, 60},        {144, 60, false, true, 0},
        {144, 0, true, true, 144},       {144, 60, true, false, 20, true},
        {144, 60, true, true, 20, true}, {10, 60, true, false, 10, true},
        {-1, 60, true, false, 20, true}, {144, 60, false, false, 0, true},
        {144, 2, true, false, 1, true},  {144, 0, true, false, 144, true},
    };
    for (const Case& c : cases) {
        Time::SetTargetFrameRate(c.target);
        RealClock clock(c.paces, c.display);
        clock.SetCalm(c.calm);
        clock.SetAmbient(c.ambient);
        EXPECT_EQ(clock.pace(), c.pace)
            << "target " << c.target << ", display " << c.display << (c.calm ? ", calm" : "")
            << (c.ambient ? ", ambient" : "") << (c.paces ? "" : ", host paces");
    }
    Time::SetTargetFrameRate(before);
}

}  // namespace
}  // namespace upshot
