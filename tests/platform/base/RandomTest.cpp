// The game's draws are written out rather than left to the C++ library, whose distributions draw
// differently in a page (libc++) than on the desktop (libstdc++). They draw as libstdc++ does,
// so the desktop's seeded courses are what they always were: checked here against it.
#include <random>

#include <gtest/gtest.h>

#include "platform/base/Random.h"

namespace upshot {
namespace {

#if defined(__GLIBCXX__)
TEST(Random, DrawsAsTheDesktopsLibraryDoes) {
    struct Range {
        int from, to;
    } ranges[] = {{0, 1},
                  {0, 2},
                  {0, 3},
                  {-5, 5},
                  {0, 7},
                  {10, 1000},
                  {-1000000, 1000000},
                  {0, INT32_MAX},
                  {INT32_MIN, INT32_MAX}};
    std::mt19937_64 library(11);
    Random::InitState(11);
    for (int i = 0; i < 20000; ++i) {
        const Range& r = ranges[i % std::size(ranges)];
        ASSERT_EQ(Random::Range(r.from, r.to),
                  std::uniform_int_distribution<int>(r.from, r.to - 1)(library))
            << r.from << ".." << r.to << ", draw " << i;
    }
    EXPECT_TRUE(Random::Engine() == library) << "as many draws taken from the generator";

    std::minstd_rand ours(3), theirs(3);
    for (int i = 0; i < 20000; ++i) {
        const float low = static_cast<float>(i % 50) - 25,
                    high = low + 0.5f + static_cast<float>(i % 7);
        ASSERT_EQ(Random::Uniform(ours, low, high),
                  std::uniform_real_distribution<float>(low, high)(theirs))
            << i;
    }
}
#endif

TEST(Random, RangeStaysInsideItsBounds) {
    Random::InitState(5);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its start";
    EXPECT_EQ(Random::Range(4, 2), 4);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_TRUE(v >= -3 && v < 3) << v;
    }
    std::minstd_rand effects(9);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Uniform(effects, 2, 2.5f);
        ASSERT_TRUE(v >= 2 && v < 2.5f) << v;
    }
}

}  // namespace
}  // namespace upshot
