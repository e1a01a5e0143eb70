// The ripple tables are built as an x87 builds them in long double: on a
// platform whose long double is that format every entry must equal the
// direct long double computation; everywhere, the entries that depend on the
// 64-bit rounding are pinned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "render3d/ripple.h"

namespace {

// The reference: the tables' definition evaluated in long double.
std::int32_t longDoubleDistance(int x, int y) {
    const long double dx = x - 128, dy = y - 128;
    const long double distance = std::sqrt(dx * dx + dy * dy);
    return static_cast<std::int32_t>(distance * static_cast<long double>(0.05) * 2048.0L);
}

std::int32_t longDoubleSine(int i) {
    const long double twoPi = 2.0L * static_cast<long double>(3.141592654);
    return static_cast<std::int32_t>(7500.0L * std::sin(i * twoPi / 16384));
}

TEST(RippleTables, EveryEntryMatchesTheExtendedComputation) {
    if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the x87 format here";
    int distanceMismatches = 0, sineMismatches = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (rippleDistanceValue(x, y) != longDoubleDistance(x, y)) ++distanceMismatches;
    for (int i = 0; i < 16384; ++i)
        if (rippleSineValue(i) != longDoubleSine(i)) ++sineMismatches;
    EXPECT_EQ(distanceMismatches, 0);
    EXPECT_EQ(sineMismatches, 0);
}

TEST(RippleTables, EntriesDecidedByTheLastBitsArePinned) {
    // At the quarter turns the sine of 3.141592654-based angles lies within
    // 2^-64 of +-1 or 0; the 64-bit rounding makes the peaks whole.
    EXPECT_EQ(rippleSineValue(0), 0);
    EXPECT_EQ(rippleSineValue(4096), 7500);
    EXPECT_EQ(rippleSineValue(8192), 0);
    EXPECT_EQ(rippleSineValue(12288), -7499);
    EXPECT_EQ(rippleDistanceValue(128, 128), 0);
    EXPECT_EQ(rippleDistanceValue(138, 128), 1024);
    EXPECT_EQ(rippleDistanceValue(0, 0), 18536);
}

}  // namespace
