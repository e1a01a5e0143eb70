// The lattice hash, the noise octave and the start-up textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "raster/textures.h"

namespace {

// The hash computed with 64-bit products reduced to 32 bits at each step.
double referenceHash(std::int64_t x, std::int64_t y) {
    // Coordinates may be negative: the 64-bit sum is converted to unsigned and cut to its low 32
    // bits, as a wrapping 32-bit word would be. For (-1, -1) the sum -58 becomes 0xFFFFFFC6.
    const std::uint64_t mask = 0xFFFFFFFFu;
    std::uint64_t n = (x + 57 * y) & mask;
    n = (n ^ (n << 13)) & mask;
    // n is below 2^32, so n * n fits in 64 bits. Reducing it before the multiplication by 15731
    // keeps the next product from overflowing too.
    const std::uint64_t inner = (n * n % (mask + 1) * 15731 + 789221) & mask;
    // The subtraction may wrap below zero, which leaves the low 31 bits right. With n = 0 it gives
    // 2^31 - 771171059 = 1376312589, the number expected at the origin below.
    const std::uint64_t m = ((n * inner) - 771171059) & 0x7FFFFFFF;
    return 1.0 - double(m) / 1073741824.0;
}

TEST(LatticeNoise, WrapsLikeThirtyTwoBitWords) {
    EXPECT_EQ(latticeNoise(0, 0), 1.0 - 1376312589.0 / 1073741824.0);
    EXPECT_NEAR(latticeNoise(0, 0), -0.28179, 1e-5);
    // The extreme points push x + 57 * y out of 32-bit range. For INT32_MIN twice the sum is -29 *
    // 2^32, whose low word is 0, so it hashes like the origin.
    const std::int32_t points[][2] = {{1, 0},      {0, 1},       {200, 1000}, {2047, 5063},
                                      {-1, -1},    {INT32_MAX, 7}, {INT32_MIN, INT32_MIN},
                                      {123456, -98765}};
    for (const auto& p : points) {
        const double v = latticeNoise(p[0], p[1]);
        EXPECT_EQ(v, referenceHash(p[0], p[1])) << p[0] << "," << p[1];
        // The bound is strict because m is at most 2^31 - 1, which leaves the result 2^-30 above
        // -1; m = 0 gives exactly 1.
        EXPECT_GT(v, -1.0);
        EXPECT_LE(v, 1.0);
    }
}

TEST(CosineInterpolate, EndsAndMiddle) {
    EXPECT_EQ(cosineInterpolate(0.25f, 0.75f, 0.0f), 0.25);
    EXPECT_NEAR(cosineInterpolate(0.25f, 0.75f, 1.0f), 0.75, 1e-7);
    EXPECT_NEAR(cosineInterpolate(0.0f, 1.0f, 0.5f), 0.5, 1e-7);
    // The weight is rounded to a float before it mixes: (1 - c) * 0 + 1 * c is that float.
    const double c = cosineInterpolate(0.0f, 1.0f, 0.3f);
    // With ends 0 and 1 the result is the weight itself, so it survives a round trip through float
    // only if it was rounded before mixing.
    EXPECT_EQ(c, static_cast<double>(static_cast<float>(c)));
    EXPECT_NEAR(c, (1.0 - std::cos(0.3 * M_PI)) / 2.0, 1e-7);
}

TEST(SmoothNoise, CornersTilingAndRange) {
    // At a lattice corner the octave is the mapped corner value, as a float.
    for (int x : {0, 16, 240}) {
        // Both coordinates are multiples of the lattice size 16, so neither neighbour has any
        // weight. The mapping (v + 1) / 2 takes the hash range to above 0 and up to 1.
        const float q00 = static_cast<float>((latticeNoise(1000 + x, 700 + 32) + 1.0) * 0.5);
        EXPECT_EQ(smoothNoise(x, 32, 256, 16, 1000, 700), double(q00)) << x;
    }
    // Columns and rows past the last corner wrap to corner 0: the field tiles.
    for (int y : {0, 5, 255}) {
        // Column 255 lies 63/64 into the cell that starts at 192, whose right corner 256 wraps to
        // 0. Row 255 wraps the same way: its cell is 3 and the next is (3 + 1) % 4 = 0.
        const double nearEdge = smoothNoise(255, y, 256, 64, 200, 1000);
        const double towardsStart = cosineInterpolate(
            static_cast<float>(cosineInterpolate(static_cast<float>((latticeNoise(200 + 192, 1000 + (y / 64) * 64) + 1) * 0.5),
                                                 static_cast<float>((latticeNoise(200 + 0, 1000 + (y / 64) * 64) + 1) * 0.5),
                                                 63.0f / 64.0f)),
            static_cast<float>(cosineInterpolate(static_cast<float>((latticeNoise(200 + 192, 1000 + ((y / 64 + 1) % 4) * 64) + 1) * 0.5),
                                                 static_cast<float>((latticeNoise(200 + 0, 1000 + ((y / 64 + 1) % 4) * 64) + 1) * 0.5),
                                                 63.0f / 64.0f)),
            static_cast<float>(y % 64) / 64.0f);
        EXPECT_EQ(nearEdge, towardsStart) << y;
    }
    // 4096 is 163 * 25 + 21, so the last cell is cut short. Steps of 37 reach each of the 25
    // offsets within a cell.
    for (int x = 0; x < 4096; x += 37) {
        const double v = smoothNoise(x, 3, 4096, 25, 0, 0);
        EXPECT_GT(v, 0.0);
        EXPECT_LE(v, 1.0);
    }
    EXPECT_EQ(smoothNoise(5, 5, 256, 0, 0, 0), 0.0);  // no lattice: no noise
}

TEST(GenerateTexture, NonSquareLeavesTheMapAlone) {
    std::vector<Pixel> map(256 * 256, 0xABCDEF);
    generateTexture(map.data(), 256, 128, 1, 2, 3, 4, 0.8f, 0.4f, 0.25f, 0.125f, 64, 16, 8, 2);
    for (Pixel p : map) ASSERT_EQ(p, 0xABCDEFu);
}

TEST(GenerateTexture, ChannelsClampAndOctavesPairWithTheirColours) {
    // Only octave 1 (weighting colour4) has amplitude: the map follows colour4.
    std::vector<Pixel> map(16 * 16);
    // The first amplitude belongs to the last colour. The other three colours are white, so a
    // wrong pairing would light red and green.
    generateTexture(map.data(), 16, 16, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x0000FF, 1.0f, 0, 0, 0,
                    4, 4, 4, 4);
    for (Pixel p : map) ASSERT_EQ(p & 0xFFFF00, 0u);
    const float s1 = static_cast<float>(smoothNoise(5, 9, 16, 4, 200, 1000));
    EXPECT_EQ(map[9 * 16 + 5], static_cast<Pixel>(std::trunc(double(s1) * 255)));
    // Amplitudes far above 1 saturate every channel at 255.
    generateTexture(map.data(), 16, 16, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 9, 9, 9, 9, 4, 4, 4, 4);
    // Unclamped sums could pass 255 many times over and spill into the neighbouring channel when
    // packed.
    for (Pixel p : map) ASSERT_EQ(p, 0xFFFFFFu);
}

TEST(StartupTextures, MeanColoursAndRange) {
    // Three 256x256 maps of 32-bit texels take 768 KB, so they live on the heap rather than the
    // stack.
    const auto textures = std::make_unique<ShowTextures>();
    buildTextures(*textures);
    struct Case { const Texture256* texture; double red, green, blue; };
    const Case cases[] = {
        {&textures->rust, 103.52, 50.99, 32.52},
        {&textures->steel, 29.34, 70.09, 110.52},
        {&textures->slate, 39.70, 42.86, 62.45},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.texture, nullptr);
        double r = 0, g = 0, b = 0;
        std::uint32_t highest = 0, topBits = 0;
        for (Pixel p : c.texture->texels) {
            r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
            highest = std::max({highest, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
            topBits |= p >> 24;
        }
        // A tolerance of 0.01 over 65536 texels allows a total drift of about 655 levels per
        // channel.
        EXPECT_NEAR(r / 65536, c.red, 0.01);
        EXPECT_NEAR(g / 65536, c.green, 0.01);
        EXPECT_NEAR(b / 65536, c.blue, 0.01);
        // Staying below 255 also shows that clamping plays no part in these means.
        EXPECT_LE(highest, 206u);
        EXPECT_EQ(topBits, 0u);
    }
}

// buildTextures works the shared noise out once for all three textures; each
// must be what generateTexture makes of its own colours.
TEST(StartupTextures, SameAsEachGeneratedAlone) {
    auto textures = std::make_unique<ShowTextures>();
    buildTextures(*textures);
    struct Case { const Texture256* texture; Pixel c1, c2, c3, c4; };
    const Case cases[] = {
        {&textures->rust, 0x5C4538, 0x682018, 0x225025, 0xDC6040},
        {&textures->steel, 0x30273C, 0x106070, 0xA0358C, 0x1080CB},
        {&textures->slate, 0x284058, 0x509080, 0x005068, 0x410039},
    };
    std::vector<Pixel> alone(256 * 256);
    for (const Case& c : cases) {
        // Amplitudes and lattice sizes are the same for each case and only the colours differ,
        // which is what lets the noise be shared.
        generateTexture(alone.data(), 256, 256, c.c1, c.c2, c.c3, c.c4, 0.8f, 0.4f, 0.25f, 0.125f, 64, 16, 8, 2);
        // The comparison is exact, so sharing the noise must not change even the rounding of one
        // channel.
        EXPECT_TRUE(std::equal(alone.begin(), alone.end(), c.texture->texels)) << c.c1;
    }
}

}  // namespace
