/*
 * Measures the time between frames on the steady clock, after waiting out the rest of the target
 * interval when it paces.
 */
#include "platform/scene/Clock.h"

#include <chrono>
#include <thread>

#include "platform/scene/Time.h"

namespace upshot {
namespace {
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock(bool paces) : last_(Now()), paces_(paces) {}

float RealClock::NextFrame() {
    const int fps = Time::targetFrameRate();
    if (paces_ && fps > 0) {
        // At 60 frames per second this lies 16.7 ms after the previous frame; a frame that already
        // took longer does not wait.
        const double frameEnd = last_ + 1.0 / fps;
        // Sleep most of the gap, then spin the last millisecond: sleeps overshoot.
        while (Now() < frameEnd - 0.0015) std::this_thread::sleep_for(std::chrono::microseconds(500));
        while (Now() < frameEnd) {}
    }
    const double now = Now();
    const float elapsed = static_cast<float>(now - last_);
    // Takes the measured time, not frameEnd, so a late frame is not made up for by shorter ones
    // after it.
    last_ = now;
    return elapsed;
}

}  // namespace upshot
