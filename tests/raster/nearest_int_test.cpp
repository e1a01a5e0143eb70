// Rounding to the nearest integer by the 2^52 shift against nearbyint, on
// ties, range edges and doubles of every magnitude.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "raster/fixed_point.h"

namespace {

std::int32_t nearestByLibrary(double x) {
    const double r = std::nearbyint(x);
    // The range is tested after rounding, so 2147483647.49 passes and 2147483647.5 does not.
    // Negating the whole condition sends NaN here too, before a cast that would be undefined for
    // it.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

}  // namespace

TEST(NearestInt, MatchesNearbyint) {
    const double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the largest double below one half; adding 0.5 and flooring would
    // wrongly give 1.
    const double cases[] = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                            -0.49999999999999994, 2147483647.0, 2147483647.49, 2147483647.5,
                            -2147483648.0, -2147483648.5, -2147483648.51, 2147483648.0,
                            4503599627370495.5, 4503599627370496.0, -4503599627370497.0,
                            1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(), -1e-310};
    for (double x : cases) EXPECT_EQ(nearestInt(x), nearestByLibrary(x)) << x;

    // Random bit patterns cover every exponent; scaled ones crowd the int32 range.
    std::mt19937_64 rng(41);
    for (int n = 0; n < 1000000; ++n) {
        const double any = std::bit_cast<double>(rng());
        ASSERT_EQ(nearestInt(any), nearestByLibrary(any)) << any;
        // The 44 random bits less 2^43, divided by 2^11, span about -2^32 to 2^32 in steps of
        // 1/2048, twice the int32 range on either side.
        const double near = static_cast<double>(static_cast<std::int64_t>(rng() >> 20) - (std::int64_t{1} << 43)) / 2048.0;
        ASSERT_EQ(nearestInt(near), nearestByLibrary(near)) << near;
        // At this magnitude a double holds the half exactly, so each value is a true tie.
        const double half = std::floor(near) + 0.5;
        ASSERT_EQ(nearestInt(half), nearestByLibrary(half)) << half;
    }
}

TEST(NearestInt, FloatConversionsFollow) {
    for (float x : {0.5f, 1.5f, -2.5f, 1e9f, 3e9f, -3e9f}) {
        EXPECT_EQ(roundToInt(x), nearestByLibrary(x));
        EXPECT_EQ(toFixed(x), nearestByLibrary(static_cast<double>(x) * 65536.0));
    }
    // Without the sign and range checks, the same on every float of [0, 32768).
    std::mt19937 rng(7);
    // The window ends at 32768 because 32768 * 65536 is 2^31, one past the largest int32.
    std::uniform_real_distribution<float> window(0.0f, 32768.0f);
    for (int n = 0; n < 200000; ++n) {
        // The added 2^-17 makes ties after scaling: n = 1 gives 32768.5, which goes to the even
        // 32768. From 128 up a float is too coarse to hold it. Later samples are divided by up to
        // 2^15 to reach small values as well.
        const float x = n < 1000 ? float(n) * 0.5f + 1.0f / 131072.0f : window(rng) / float(1 << (n % 16));
        ASSERT_EQ(toFixedNonNegative(x), toFixed(x)) << x;
    }
    EXPECT_EQ(toFixedNonNegative(32767.998f), toFixed(32767.998f));
}
