#pragma once
// Bounds how often one key (an address, a player) may do something: at most N times in each
// minute. Thread-safe; forgets keys whose minute is over once it holds many.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace upshot {

class RateLimiter {
public:
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
    /// 0 when `key` may go ahead now (and it is counted), else the seconds until it may.
    int64_t Take(const std::string& key, int64_t nowSeconds);

private:
    struct Window {
        int64_t start = 0;
        int count = 0;
    };
    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace upshot
