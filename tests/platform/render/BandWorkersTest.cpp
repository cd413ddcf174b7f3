#include "platform/render/BandWorkers.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace upshot {
namespace {

// Every band exactly once a round, round after round (a helper waking late must never take a
// band of the next round), and rounds asked for from two threads at once.
TEST(BandWorkersTest, EveryRoundRunsEachBandOnce) {
    const int bands = BandWorkers::BandCount();
    ASSERT_GE(bands, 1);
    auto rounds = [bands](int count, int* faults) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(bands));
        for (int round = 0; round < count; ++round) {
            for (auto& r : runs) r.store(0);
            auto work = [&](int band) { runs[static_cast<size_t>(band)].fetch_add(1); };
            BandWorkers::ForEach(work);
            for (auto& r : runs) *faults += r.load() != 1;
        }
    };
    int faults = 0, otherFaults = 0;
    std::thread other(rounds, 500, &otherFaults);
    rounds(2000, &faults);
    other.join();
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(otherFaults, 0);
}

}  // namespace
}  // namespace upshot
