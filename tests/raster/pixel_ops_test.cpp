// Packed pixel arithmetic and the fixed-point conversions, checked against
// per-channel reference formulas.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "raster/fixed_point.h"
#include "raster/pixel_ops.h"

namespace {

// Shift 0 selects blue, 8 green and 16 red; anything above bit 23 is ignored.
std::uint32_t channel(Pixel p, int shift) { return (p >> shift) & 0xFFu; }

TEST(AddSaturate, LaneQuirks) {
    struct Case { Pixel a, b, sum; const char* why; };
    // For 0x102030 + 0x0F0F0F, blue is 0x30 + 0x0F = 0x3F, while green and red add only 0x0E and
    // give 0x2E and 0x1E.
    const Case cases[] = {
        {0x808080, 0x808080, 0x01FFFFFE, "every lane saturates, red carry sets bit 24"},
        {0xFFFFFF, 0xFFFFFF, 0x01FFFFFE, "saturated blue keeps its low bit clear"},
        {0x102030, 0x0F0F0F, 0x1E2E3F, "green and red lose their low bits, blue does not"},
        {0x000001, 0x000001, 0x000002, "blue adds exactly"},
        {0x000200, 0x000200, 0x000400, "green adds its even parts"},
        {0x010101, 0x010101, 0x000002, "green and red 1 + 1 drop to 0 + 0"},
        {0x0000FF, 0x000001, 0x0001FE, "blue carry saturates blue and sets green's bit 0"},
        {0x00FE00, 0x000200, 0x01FE00, "green carry saturates green and sets red's bit 0"},
        {0xFE0000, 0x020000, 0x01FE0000, "red carry sets bit 24"},
        {0x000000, 0x123456, 0x123456 & 0xFEFEFF, "adding to black drops low bits"},
    };
    for (const Case& c : cases) EXPECT_EQ(addSaturate(c.a, c.b), c.sum) << c.why;
}

TEST(AddSaturate, MatchesPerChannelRule) {
    std::mt19937 rng(7);
    for (int n = 0; n < 20000; ++n) {
        const Pixel a = rng() & 0xFFFFFF, b = rng() & 0xFFFFFF;
        const std::uint32_t blueSum = channel(a, 0) + channel(b, 0);
        // An overflowing blue keeps the low bit of its sum: 255 + 255 = 510 gives 0xFE, but 255 +
        // 2 = 257 gives 0xFF.
        const std::uint32_t blue = blueSum >= 256 ? ((blueSum & 0xFF) | 0xFE) : blueSum;
        std::uint32_t expected = blue, carry = blueSum >= 256;
        for (int shift : {8, 16}) {
            // Clearing both low bits makes the lane's sum even, which leaves bit 0 free for the
            // carry from the lane below.
            const std::uint32_t sum = (channel(a, shift) & 0xFE) + (channel(b, shift) & 0xFE);
            const std::uint32_t value = (sum >= 256 ? 0xFE : sum) | carry;
            expected |= value << shift;
            carry = sum >= 256;
        }
        // Red has no lane above it, so its carry ends up in bit 24.
        expected |= carry << 24;
        ASSERT_EQ(addSaturate(a, b), expected) << std::hex << a << " + " << b;
    }
}

// Two pixels share one 64-bit word, the first in the low half. The carry into bit 24 of the low
// pixel must not disturb the high one.
TEST(AddSaturate, PairsAsTwoSingleAdds) {
    std::mt19937 rng(7);
    for (int n = 0; n < 20000; ++n) {
        // Bit 24 may be set, as a saturating add leaves it.
        const Pixel a0 = rng() & 0x1FFFFFF, a1 = rng() & 0x1FFFFFF, b0 = rng() & 0x1FFFFFF, b1 = rng() & 0x1FFFFFF;
        const std::uint64_t sum = addSaturatePair(a0 | std::uint64_t{a1} << 32, b0 | std::uint64_t{b1} << 32);
        ASSERT_EQ(static_cast<Pixel>(sum), addSaturate(a0, b0)) << std::hex << a0 << " + " << b0;
        ASSERT_EQ(static_cast<Pixel>(sum >> 32), addSaturate(a1, b1)) << std::hex << a1 << " + " << b1;
    }
    const std::uint64_t white = 0x00FFFFFF00FFFFFFull;
    // Multiplying by 0x100000001 copies the 32-bit result into both halves.
    EXPECT_EQ(addSaturatePair(white, white), std::uint64_t{addSaturate(0xFFFFFF, 0xFFFFFF)} * 0x100000001ull);
}

TEST(BlendPixel, FloorsTowardsTheTarget) {
    // Weight 0 keeps the first pixel and 256 reaches the second exactly. At 255, white over black
    // gives 255 * 255 / 256 = 254.004, floored to 0xFE.
    EXPECT_EQ(blendPixel(0, 0x123456, 0), 0u);
    EXPECT_EQ(blendPixel(0, 0xFFFFFF, 255), 0xFEFEFEu);
    EXPECT_EQ(blendPixel(0x102030, 0xABCDEF, 256), 0xABCDEFu);
    std::mt19937 rng(11);
    for (int n = 0; n < 20000; ++n) {
        const Pixel a = rng() & 0xFFFFFF, b = rng() & 0xFFFFFF;
        // The modulus is 257 so that weight 256 is drawn too.
        const int w = static_cast<int>(rng() % 257);
        Pixel expected = 0;
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>(channel(a, shift)), cb = static_cast<int>(channel(b, shift));
            // Flooring the signed step differs from truncating it when the channel falls: from 1
            // to 0 at weight 128 the step is -0.5, which floors to -1 and gives 0.
            const int value = ca + static_cast<int>(std::floor((cb - ca) * w / 256.0));
            expected |= static_cast<Pixel>(value) << shift;
        }
        ASSERT_EQ(blendPixel(a, b, static_cast<std::uint32_t>(w)), expected)
            << std::hex << a << " -> " << b << " by " << std::dec << w;
    }
}

TEST(AverageAndHalve, RoundEachHalfDown) {
    EXPECT_EQ(averagePixel(0xFFFFFF, 0), 0x7F7F7Fu);
    EXPECT_EQ(averagePixel(0x010101, 0x010101), 0u);  // both halves round down
    // Each operand is halved before the addition, so 255 and 127 give 127 + 63 = 190, or 0xBE, not
    // 191.
    EXPECT_EQ(averagePixel(0xFFFFFF, 0x7F7F7F), 0xBEBEBEu);
    // Bit 24, left by a saturating add, shifts into the top bit of red and is masked off, leaving
    // 0x7F7F7F.
    EXPECT_EQ(halvePixel(0x01FFFFFE), 0x00FFFF7Fu & 0x7F7F7F7Fu);
    EXPECT_EQ(halvePixel(0x030201), 0x010100u);
}

TEST(Sixteenths, EqualsTheBiasedDoubleTrick) {
    for (std::uint32_t k = 0; k < 16; ++k) {
        // The high word encodes 1.5 * 2^48, where neighbouring doubles are 1/16 apart. Putting k
        // in the low word therefore adds k/16, and subtracting 422212465065984 leaves exactly
        // that.
        const double biased = std::bit_cast<double>((std::uint64_t{0x42F80000} << 32) | k) -
                              422212465065984.0;
        EXPECT_EQ(sixteenths(k), biased);
        EXPECT_EQ(sixteenths(k), k / 16.0);
    }
}

// Nearest integer, ties to even, as the blue lane rounds after each step.
double roundEven(double x) { return std::nearbyint(x); }

TEST(BilerpPixel, RedGreenFloorBlueRoundsEachStep) {
    std::mt19937 rng(13);
    for (int n = 0; n < 40000; ++n) {
        const Pixel tl = rng() & 0xFFFFFF, bl = rng() & 0xFFFFFF;
        const Pixel tr = rng() & 0xFFFFFF, br = rng() & 0xFFFFFF;
        // Weights run from 0 to 15/16, so the bottom and right neighbours are never taken alone.
        const double wy = sixteenths(rng() & 15), wx = sixteenths(rng() & 15);
        const Pixel got = bilerpPixel(tl, bl, tr, br, wy, wx);
        for (int shift : {8, 16}) {
            // The vertical step comes first, down the left and right columns by wy; wx then mixes
            // the two results.
            const double left = channel(tl, shift) + (double(channel(bl, shift)) - channel(tl, shift)) * wy;
            const double right = channel(tr, shift) + (double(channel(br, shift)) - channel(tr, shift)) * wy;
            const double v = left + (right - left) * wx;  // exact: multiples of 1/256
            ASSERT_EQ(channel(got, shift), static_cast<std::uint32_t>(std::floor(v)));
        }
        // Blue is rounded after each step, so one rounding at the end would differ. With tl = 0,
        // the other three 1 and both weights 1/2, l is 0.5 rounded to 0 and q is 1, giving 0.5 and
        // again 0; unrounded steps give 0.75, hence 1.
        const double l = roundEven(channel(tl, 0) + (double(channel(bl, 0)) - channel(tl, 0)) * wy);
        const double q = roundEven(channel(tr, 0) + (double(channel(br, 0)) - channel(tr, 0)) * wy);
        ASSERT_EQ(channel(got, 0), static_cast<std::uint32_t>(roundEven(l + (q - l) * wx)));
        // Nothing may spill from red into the top byte.
        ASSERT_EQ(got >> 24, 0u);
    }
}

TEST(BilerpPixel, IdentityCases) {
    // With both weights zero the three white neighbours must have no influence.
    EXPECT_EQ(bilerpPixel(0x123456, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0.0, 0.0), 0x123456u);
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            ASSERT_EQ(bilerpPixel(0xA1B2C3, 0xA1B2C3, 0xA1B2C3, 0xA1B2C3, sixteenths(y), sixteenths(x)),
                      0xA1B2C3u);
}

// NaN, infinities and out-of-range values all give INT32_MIN. Range is judged on the converted
// value, so 2147483647.9 still truncates to INT32_MAX.
TEST(FixedPoint, ConversionsAreTotal) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(truncToInt(-2.9), -2);
    EXPECT_EQ(truncToInt(2147483647.9), INT32_MAX);
    EXPECT_EQ(truncToInt(-2147483648.9), INT32_MIN);
    EXPECT_EQ(truncToInt(2147483648.0), INT32_MIN);
    EXPECT_EQ(truncToInt(nan), INT32_MIN);
    EXPECT_EQ(truncToInt(-inf), INT32_MIN);
    EXPECT_EQ(nearestInt(2.5), 2);
    EXPECT_EQ(nearestInt(3.5), 4);
    EXPECT_EQ(nearestInt(-2.5), -2);
    EXPECT_EQ(nearestInt(2147483647.4), INT32_MAX);
    EXPECT_EQ(nearestInt(2147483647.5), INT32_MIN);
    EXPECT_EQ(nearestInt(inf), INT32_MIN);
    EXPECT_EQ(roundToInt(209.5f), 210);
    EXPECT_EQ(toFixed(1.5f), 98304);
    // The float itself is finite; it is the scaling by 65536 that takes it further out of range.
    EXPECT_EQ(toFixed(1e10f), INT32_MIN);
}

TEST(FixedPoint, MultiplyDivideCeil) {
    EXPECT_EQ(fixMul(3 << 16, 5 << 16), 15 << 16);
    EXPECT_EQ(fixMul(-1, 1), -1);  // arithmetic shift: rounds toward minus infinity
    // 65536 / 7 truncates to 9362, and 1785 * 9362 = 16711170 falls 510 short of 255 * 65536, so
    // the shift gives 254.
    EXPECT_EQ(fixMul(255 * 7, 65536 / 7), 254);  // the blur's truncated reciprocal
    EXPECT_EQ(fixDiv(1, 3), 21845);
    // Division truncates toward zero, unlike the shift in fixMul, so the quotients of 1 and -1
    // mirror each other. A zero divisor gives 0.
    EXPECT_EQ(fixDiv(-1, 3), -21845);
    EXPECT_EQ(fixDiv(5, 0), 0);
    EXPECT_EQ(fixCeil(0x10000), 1);
    EXPECT_EQ(fixCeil(0x10001), 2);
    EXPECT_EQ(fixCeil(-0x10000), -1);
    // -0xFFFF is just above -1, so its ceiling is 0.
    EXPECT_EQ(fixCeil(-0xFFFF), 0);
    // fixCeil returns a plain integer, whereas fixCeilFixed stays in 16.16: 1.5 becomes 2.0 and
    // -1.5 becomes -1.0.
    EXPECT_EQ(fixCeilFixed(0x18000), 0x20000);
    EXPECT_EQ(fixCeilFixed(-0x18000), -0x10000);
}

}  // namespace
