#include "platform/base/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace upshot::PortableMath {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 in three parts; the first two end in zero bits, so that k times them is exact for
// |k| < 2^20 and the reduction loses nothing there.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kLargestReduced = 0x1p20 * kHalfPi;
// ln 2 in two parts; k times the first is exact for |k| < 2^11.
constexpr double kLn2High = 0x1.62e42fefa38p-1;
constexpr double kLn2Low = 0x1.ef35793c7673p-45;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLog2OfE = 0x1.71547652b82fep+0;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double kTanEighthPi = 0x1.a827999fcef32p-2;

/// `v` rounded to the nearest integer (ties to even) by the addition trick, |v| < 2^51.
double Nearest(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

/// 2^k as a double, for k in -1022..1023.
double PowerOfTwo(int k) {
    const uint64_t bits = static_cast<uint64_t>(k + 1023) << 52;
    double out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

/// sin r, |r| <= π/4: its Taylor series to r^17 (the first term left out is under 2^-63).
double SinNear(double r) {
    const double z = r * r;
    const double tail =
        -1.0 / 6 +
        z * (1.0 / 120 + z * (-1.0 / 5040 +
                              z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                       z * (1.0 / 6227020800 +
                                                            z * (-1.0 / 1307674368000 +
                                                                 z * (1.0 / 355687428096000)))))));
    return r + r * z * tail;
}

/// cos r, |r| <= π/4: its Taylor series to r^16.
double CosNear(double r) {
    const double z = r * r;
    const double tail =
        -1.0 / 2 +
        z * (1.0 / 24 + z * (-1.0 / 720 +
                             z * (1.0 / 40320 +
                                  z * (-1.0 / 3628800 +
                                       z * (1.0 / 479001600 + z * (-1.0 / 87178291200 +
                                                                   z * (1.0 / 20922789888000)))))));
    return 1 + z * tail;
}

/// `x` as r + q·π/2 with |r| <= π/4 (a hair more past 2^20·π/2, where it is only as exact as
/// its remainder by 2π); q modulo 4.
double Reduce(double x, int& quadrant) {
    if (std::fabs(x) > kLargestReduced) x = std::fmod(x, kTwoPi);  // exact: the same everywhere
    const double k = Nearest(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

/// atan v, |v| <= tan(π/16) ≈ 0.199: its series to v^25 (the next term is under 2^-66).
double AtanNear(double v) {
    const double z = v * v;
    double sum = 0;
    for (int n = 25; n >= 3; n -= 2) sum = z * ((n % 4 == 1 ? 1.0 : -1.0) / n + sum);
    return v + v * sum;
}

/// atan t for 0 <= t <= 1.
double AtanUnit(double t) {
    double base = 0;
    if (t > kTanEighthPi) {  // atan t = π/4 + atan((t - 1) / (t + 1))
        base = kQuarterPi;
        t = (t - 1) / (t + 1);
    }
    // Halve the angle: atan t = 2 atan(t / (1 + sqrt(1 + t²))).
    const double half = t / (1 + std::sqrt(1 + t * t));
    return base + 2 * AtanNear(half);
}

/// e^r, |r| <= ln2 / 2 + a hair: its Taylor series to r^13.
double ExpNear(double r) {
    double sum = 0;
    double factorial = 6227020800.0;  // 13!
    for (int n = 13; n >= 2; --n) {
        sum = r * (1 / factorial + sum);
        factorial /= n;
    }
    return 1 + r + r * sum;
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) return radians - radians;  // NaN
    if (radians == 0) return radians;                       // its sign kept
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0: return static_cast<float>(SinNear(r));
        case 1: return static_cast<float>(CosNear(r));
        case 2: return static_cast<float>(-SinNear(r));
        default: return static_cast<float>(-CosNear(r));
    }
}

float Cos(float radians) {
    if (!std::isfinite(radians)) return radians - radians;
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0: return static_cast<float>(CosNear(r));
        case 1: return static_cast<float>(-SinNear(r));
        case 2: return static_cast<float>(-CosNear(r));
        default: return static_cast<float>(SinNear(r));
    }
}

void SinCos(float radians, float& sine, float& cosine) {
    sine = Sin(radians);
    cosine = Cos(radians);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool below = std::signbit(y), behind = std::signbit(x);
    double angle;
    if (std::isinf(x) && std::isinf(y))
        angle = behind ? 3 * kQuarterPi : kQuarterPi;
    else if (std::isinf(x))
        angle = behind ? kPi : 0;
    else if (std::isinf(y) || x == 0)
        angle = y == 0 ? (behind ? kPi : 0) : kHalfPi;
    else {
        const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
        angle = ay > ax ? kHalfPi - AtanUnit(ax / ay) : AtanUnit(ay / ax);
        if (behind) angle = kPi - angle;
    }
    return static_cast<float>(below ? -angle : angle);
}

float Exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 100) return std::numeric_limits<float>::infinity();
    if (x < -110) return 0;
    const double k = Nearest(x * kLog2OfE);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return static_cast<float>(ExpNear(r) * PowerOfTwo(static_cast<int>(k)));
}

float Exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 130) return std::numeric_limits<float>::infinity();
    if (x < -160) return 0;
    const double k = Nearest(x);
    const double fraction = x - k;  // exact
    return static_cast<float>(ExpNear(fraction * kLn2) * PowerOfTwo(static_cast<int>(k)));
}

float Log2(float x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    // x = m · 2^e with m in [√½, √2), read off the double's bits (a float's subnormals are
    // normal doubles).
    const double d = x;
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52);
    double m;
    std::memcpy(&m, &bits, sizeof m);
    if (m > kSqrt2) {
        m /= 2;
        ++e;
    }
    // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| <= 0.172: its series to s^21.
    const double s = (m - 1) / (m + 1), z = s * s;
    double sum = 0;
    for (int n = 21; n >= 3; n -= 2) sum = z * (1.0 / n + sum);
    const double ln = 2 * (s + s * sum);
    return static_cast<float>(e + ln * kLog2OfE);
}

}  // namespace upshot::PortableMath
