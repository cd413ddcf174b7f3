// The portable functions give the same bits on every build; here they must also be the right
// ones: rounded as the true value is (the desktop's double-precision C library, correctly rounded
// in practice, stands for the true value), across the angles the game turns through and far
// outside them, with the C library's answers at zeros, infinities and NaN.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "platform/base/PortableMath.h"

namespace upshot {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

/// How many of `count` draws in [low, high] give another float than `truth` rounded.
template <typename Portable, typename Truth>
int Misrounded(Portable portable, Truth truth, float low, float high, int count = 200000) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> draw(low, high);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const float x = draw(random);
        if (portable(x) != static_cast<float>(truth(static_cast<double>(x)))) ++wrong;
    }
    return wrong;
}

TEST(PortableMath, RoundsAsTheTrueValueOverTheGamesRanges) {
    using PortableMath::Atan2;
    EXPECT_EQ(Misrounded(
                  PortableMath::Sin, [](double x) { return std::sin(x); }, -7, 7),
              0);
    EXPECT_EQ(Misrounded(
                  PortableMath::Cos, [](double x) { return std::cos(x); }, -7, 7),
              0);
    // A body that spins for an hour has turned through tens of thousands of radians.
    EXPECT_EQ(Misrounded(
                  PortableMath::Sin, [](double x) { return std::sin(x); }, -1e6f, 1e6f),
              0);
    EXPECT_EQ(Misrounded(
                  PortableMath::Cos, [](double x) { return std::cos(x); }, -1e6f, 1e6f),
              0);
    EXPECT_EQ(Misrounded(
                  PortableMath::Exp, [](double x) { return std::exp(x); }, -100, 88),
              0);
    EXPECT_EQ(Misrounded(
                  PortableMath::Exp2, [](double x) { return std::exp2(x); }, -140, 127),
              0);
    EXPECT_EQ(Misrounded(
                  PortableMath::Log2, [](double x) { return std::log2(x); }, 1e-30f, 1e30f),
              0);
    EXPECT_EQ(Misrounded(
                  PortableMath::Log2, [](double x) { return std::log2(x); }, 0.5f, 2),
              0);
    // Every quadrant, and both sides of the diagonals where the arc tangent changes its reduction.
    for (const float y : {-3.0f, -1.0f, -0.25f, 0.4142f, 1.0f, 2.5f})
        EXPECT_EQ(Misrounded([y](float x) { return Atan2(y, x); },
                             [y](double x) { return std::atan2(double{y}, x); }, -5, 5, 50000),
                  0)
            << "y = " << y;
}

TEST(PortableMath, AnswersAsTheCLibraryAtTheEdges) {
    using namespace PortableMath;
    const float pi = static_cast<float>(M_PI), halfPi = static_cast<float>(M_PI / 2);
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"sin +0", Sin(0.0f), 0.0f},
        {"sin -0", Sin(-0.0f), -0.0f},
        {"cos 0", Cos(0.0f), 1.0f},
        {"atan2(+0, +0)", Atan2(0.0f, 0.0f), 0.0f},
        {"atan2(-0, +0)", Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2(+0, -0)", Atan2(0.0f, -0.0f), pi},
        {"atan2(-0, -1)", Atan2(-0.0f, -1.0f), -pi},
        {"atan2(1, 0)", Atan2(1.0f, 0.0f), halfPi},
        {"atan2(-1, -0)", Atan2(-1.0f, -0.0f), -halfPi},
        {"atan2(1, +inf)", Atan2(1.0f, kInf), 0.0f},
        {"atan2(1, -inf)", Atan2(1.0f, -kInf), pi},
        {"atan2(-inf, 3)", Atan2(-kInf, 3.0f), -halfPi},
        {"atan2(inf, -inf)", Atan2(kInf, -kInf), static_cast<float>(3 * M_PI / 4)},
        {"exp 0", Exp(0.0f), 1.0f},
        {"exp 89", Exp(89.0f), kInf},
        {"exp -inf", Exp(-kInf), 0.0f},
        {"exp -104 (a float's smallest)", Exp(-103.9f), std::exp(-103.9f)},
        {"exp2 -10", Exp2(-10.0f), 0x1p-10f},
        {"exp2 128", Exp2(128.0f), kInf},
        {"log2 8", Log2(8.0f), 3.0f},
        {"log2 smallest", Log2(std::numeric_limits<float>::denorm_min()), -149.0f},
        {"log2 0", Log2(0.0f), -kInf},
        {"log2 inf", Log2(kInf), kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
    }
    for (const float nan : {Sin(kNaN), Cos(kInf), Sin(-kInf), Atan2(kNaN, 1), Atan2(1, kNaN),
                            Exp(kNaN), Exp2(kNaN), Log2(kNaN), Log2(-1)})
        EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace upshot
