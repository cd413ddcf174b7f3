#include "platform/render/BandWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace upshot {
namespace {
constexpr int kMostThreads =
    6;  // the frame's own thread included: a busy machine's spare cores, not all of it
constexpr int kBandsPerThread = 4;

/// The helper threads and the round of work they take bands from. A round's number and its
/// next band share one atomic word, so a helper that wakes late can never take a band of a
/// round it did not read the work of.
class Crew {
public:
    Crew()
        : threads_(
              std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads)) {
        for (int i = 1; i < threads_; ++i) helpers_.emplace_back([this] { Help(); });
    }
    ~Crew() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& helper : helpers_) helper.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int Bands() const { return threads_ * kBandsPerThread; }

    void Run(void (*call)(void*, int), void* work) {
        std::lock_guard<std::mutex> one(running_);  // one round at a time, whoever asks
        if (helpers_.empty()) {
            for (int band = 0; band < Bands(); ++band) call(work, band);
            return;
        }
        std::uint32_t round = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            call_ = call;
            work_ = work;
            finished_.store(0);
            round = ++round_;
            next_.store(static_cast<std::uint64_t>(round) << 32);
        }
        wake_.notify_all();
        TakeBands(round, call, work);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return finished_.load() == Bands(); });
    }

private:
    void Help() {
        std::uint32_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            void (*call)(void*, int) = call_;
            void* work = work_;
            lock.unlock();
            TakeBands(seen, call, work);
            lock.lock();
        }
    }

    /// Runs bands of `round` until none is left.
    void TakeBands(std::uint32_t round, void (*call)(void*, int), void* work) {
        const std::uint64_t tag = static_cast<std::uint64_t>(round) << 32;
        std::uint64_t next = next_.load();
        for (;;) {
            if ((next & ~0xffffffffull) != tag || static_cast<int>(next & 0xffffffffu) >= Bands())
                return;
            if (!next_.compare_exchange_weak(next, next + 1)) continue;
            call(work, static_cast<int>(next & 0xffffffffu));
            if (finished_.fetch_add(1) + 1 == Bands()) {
                std::lock_guard<std::mutex> lock(mutex_);
                done_.notify_one();
            }
            next = next_.load();
        }
    }

    const int threads_;
    std::vector<std::thread> helpers_;
    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stopping_ = false;
    std::uint32_t round_ = 0;
    void (*call_)(void*, int) = nullptr;
    void* work_ = nullptr;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<int> finished_{0};
};

Crew& TheCrew() {
    static Crew crew;
    return crew;
}
}  // namespace

int BandWorkers::BandCount() { return TheCrew().Bands(); }

void BandWorkers::Run(void (*call)(void* work, int band), void* work) { TheCrew().Run(call, work); }

}  // namespace upshot
