/*
 * Counts the calls of each key in fixed windows of 60 seconds under one lock.
 */
#include "board/RateLimiter.h"

namespace upshot {
namespace {
constexpr int64_t kWindowSeconds = 60;
constexpr size_t kForgetAbove = 100000;  // keys kept before the finished windows are dropped
}  // namespace

int64_t RateLimiter::Take(const std::string& key, int64_t now) {
    std::lock_guard lock(mutex_);
    if (windows_.size() > kForgetAbove)
        std::erase_if(windows_,
                      [&](const auto& w) { return now - w.second.start >= kWindowSeconds; });
    Window& w = windows_[key];
    if (now - w.start >= kWindowSeconds) w = {now, 0};
    // A window opened at 100 and full at 130 answers 100 + 60 - 130 = 30. Refused calls are not
    // counted.
    if (w.count >= perMinute_) return w.start + kWindowSeconds - now;
    ++w.count;
    return 0;
}

}  // namespace upshot
