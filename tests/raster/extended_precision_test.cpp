// The double-double emulation of the 64-bit-significand format: where the
// platform's long double is that format, every operation must give exactly
// the long double result; everywhere, a few values pinned from x86-64.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "raster/show_math.h"

namespace {

constexpr bool kNativeExtended = std::numeric_limits<long double>::digits == 64;

Extended fromLong(long double v) {
    const double hi = static_cast<double>(v);
    return {hi, static_cast<double>(v - hi)};
}

bool same(Extended a, long double v) {
    const Extended b = fromLong(v);
    return a.hi == b.hi && a.lo == b.lo;
}

TEST(ExtendedPrecision, MultiplyMatchesLongDouble) {
    if (!kNativeExtended) GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.5, 2.0);
    std::uniform_int_distribution<int> small(1, 1 << 14);
    int mismatches = 0;
    for (int k = 0; k < 200000; ++k) {
        // A 64-bit a from a long double product, times doubles of every
        // width: short integers (whose products are exact ties often) and
        // full 53-bit fractions.
        const long double a = static_cast<long double>(unit(random)) * static_cast<long double>(unit(random)) * 1000.0L;
        const double b = k % 2 ? static_cast<double>(small(random)) : unit(random) * 0.1;
        if (!same(extendedMultiply(fromLong(a), b), a * static_cast<long double>(b))) ++mismatches;
    }
    // Ties to even: 1 + 2^-64 lies halfway between 1 and 1 + 2^-63.
    const long double tie = 1.0L + 0x1p-63L;  // odd last bit
    EXPECT_TRUE(same(extendedMultiply(fromLong(tie), 3.0), tie * 3.0L));
    EXPECT_TRUE(same(extendedMultiply(fromLong(tie), 5.0), tie * 5.0L));
    EXPECT_EQ(mismatches, 0);
}

TEST(ExtendedPrecision, SqrtOfEveryTableIntegerMatchesLongDouble) {
    if (!kNativeExtended) GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    // Every sum of two squares up to 2 * 128^2, and every integer around it.
    int mismatches = 0;
    for (int n = 0; n <= 40000; ++n)
        if (!same(extendedSqrt(n), std::sqrt(static_cast<long double>(n)))) ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

TEST(ExtendedPrecision, SinIsWithinOneUlpOfLongDouble) {
    if (!kNativeExtended) GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    // glibc's sinl is not always correctly rounded (about 3 % of these
    // arguments are one unit in the last place away); ours is.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> angle(0.0, 7.0);
    int far = 0, exact = 0;
    for (int k = 0; k < 100000; ++k) {
        const long double x = static_cast<long double>(angle(random)) * (1.0L + 0x1p-60L);
        const Extended e = extendedSin(fromLong(x));
        const long double mine = static_cast<long double>(e.hi) + static_cast<long double>(e.lo);
        const long double reference = std::sin(x);
        if (mine == reference) ++exact;
        else if (mine != std::nextafter(reference, 2.0L) && mine != std::nextafter(reference, -2.0L)) ++far;
    }
    EXPECT_EQ(far, 0);
    EXPECT_GT(exact, 95000);
}

TEST(ExtendedPrecision, SinIsCorrectlyRoundedWhereLongDoubleIsNot) {
    // Arguments and 64-bit significands of |sin x| checked with 300-bit
    // arithmetic; glibc's sinl gives the other neighbour for each.
    struct Case {
        std::uint64_t x;
        int xExponent;
        std::uint64_t sine;
        int sineExponent;
    };
    const Case cases[] = {
        {0xc84834df7068380dULL, -61, 0xc7a0b384e6a3af4bULL, -69},  // sin is negative
        {0xc19fd2bc1779700cULL, -62, 0xed77ef44ff8a3aafULL, -67},
        {0xc727b027459ce80cULL, -61, 0xf3f043eadc6e462bULL, -68},  // sin is negative
    };
    // m 2^e as hi + lo, hi the nearest double.
    const auto extended = [](std::uint64_t m, int e) {
        const double top = std::ldexp(static_cast<double>(m >> 11), e + 11);
        const double bottom = std::ldexp(static_cast<double>(m & 0x7ff), e);
        const double hi = top + bottom;
        return Extended{hi, bottom - (hi - top)};
    };
    for (const Case& c : cases) {
        const Extended s = extendedSin(extended(c.x, c.xExponent));
        const Extended magnitude = s.hi < 0.0 ? Extended{-s.hi, -s.lo} : s;
        const Extended expected = extended(c.sine, c.sineExponent);
        EXPECT_EQ(magnitude.hi, expected.hi);
        EXPECT_EQ(magnitude.lo, expected.lo);
    }
}

TEST(ExtendedPrecision, PinnedValuesOnEveryPlatform) {
    // sin of 3.141592654 / 2 is 1 - 2.1e-20, nearer 1 than 1 - 2^-64;
    // sin of 3 times it is -(1 - 1.63e-19), which rounds to -(1 - 3 2^-64).
    const Extended s = extendedSin({3.141592654 / 2.0, 0.0});
    EXPECT_EQ(s.hi, 1.0);
    EXPECT_EQ(s.lo, 0.0);
    const Extended t = extendedSin(extendedMultiply({3.0, 0.0}, 3.141592654 / 2.0));
    EXPECT_EQ(t.hi, -1.0);
    EXPECT_EQ(t.lo, 3.0 * 0x1p-64);
    // sqrt 2 to 64 bits: 0x1.6a09e667f3bcc908p+0, held as the double above it
    // and a short negative part.
    const Extended r = extendedSqrt(2.0);
    EXPECT_EQ(r.hi, 0x1.6a09e667f3bcdp+0);
    EXPECT_EQ(r.lo, -0x1.bep-54);
    EXPECT_EQ(extendedTruncate({7500.0, -0x1p-40}), 7499);
    EXPECT_EQ(extendedTruncate({-7500.0, 0x1p-40}), -7499);
    EXPECT_EQ(extendedTruncate({7499.75, 0x1p-44}), 7499);
}

}  // namespace
