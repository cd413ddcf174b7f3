#include "platform/scene/Clock.h"

#include <algorithm>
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

RealClock::RealClock(bool paces, int calmRate) : last_(Now()), paces_(paces), calmRate_(calmRate) {}

int RealClock::pace() const {
    if (!paces_) return 0;
    const int target = Time::targetFrameRate();
    if (calmRate_ <= 0) return std::max(target, 0);
    const int limit = ambient_ ? std::max(calmRate_ / 3, 1) : calm_ ? calmRate_ : 0;
    if (limit <= 0) return std::max(target, 0);
    return target > 0 ? std::min(target, limit) : limit;
}

float RealClock::NextFrame() {
    if (const int fps = pace(); fps > 0) {
        // One sleep to the frame's end, never a spin: a sleep wakes some tens of microseconds
        // late, which the next frame's measured time takes in.
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(last_ + 1.0 / fps))));
    }
    const double now = Now();
    const float elapsed = static_cast<float>(now - last_);
    last_ = now;
    return elapsed;
}

}  // namespace upshot
