// The glow, light-blob and soft-disc painters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/image_generators.h"
#include "raster/pixel_ops.h"

namespace {

std::vector<Pixel> canvas(Pixel fill = 0) { return std::vector<Pixel>(320 * 240, fill); }

TEST(LightBlob, CentreValuesAreLimited) {
    auto c = canvas();
    addLightBlob(160, 120, 320, 239, c.data(), 320, 1.0f, 0.85f, 0.65f, 0.18f, 0.015f, false);
    // s = 1.35 at r = 0: red 344 and green 292 are limited to 255; blue trunc(344.25 * 0.65f).
    // Added onto black, red and green lose their low bit.
    EXPECT_EQ(c[120 * 320 + 160], addSaturate(0xFFFFDF, 0));
    EXPECT_EQ(c[239 * 320 + 160], 0u);  // the bottom row is not painted
}

TEST(LightBlob, MatchesTheFalloffOffCentre) {
    auto c = canvas();
    addLightBlob(20, 10, 64, 32, c.data(), 64, 0.5f, 0.75f, 0.95f, 1.4f, 0.4f, false);
    for (int dx : {0, 1, 3, 7}) {
        const float r = 0.5f * std::sqrt(float(dx * dx));
        const double s = 0.65 * std::exp(-double(0.4f) * r * r) + 0.7 * std::exp(-double(1.4f) * r);
        auto ch = [&](float f) { return std::min(255u, static_cast<unsigned>(255.0 * s * f)); };
        const Pixel expected = ch(0.5f) << 16 | ch(0.75f) << 8 | ch(0.95f);
        EXPECT_EQ(c[10 * 64 + 20 + dx], addSaturate(expected, 0)) << dx;
    }
}

TEST(LightBlob, RingOnlyBetween28And38) {
    // The blob alone and with the ring: they differ only for 28 <= r <= 38, most at r = 33.
    auto plain = canvas(), ringed = canvas();
    addLightBlob(0, 0, 100, 1, plain.data(), 100, 0.8f, 0.9f, 1.3f, 0.025f, 0.002f, false);
    addLightBlob(0, 0, 100, 1, ringed.data(), 100, 0.8f, 0.9f, 1.3f, 0.025f, 0.002f, true);
    std::uint32_t gain[100], largest = 0;
    for (int i = 0; i < 100; ++i) {  // dx = i, so r = i / 2
        gain[i] = (ringed[i] & 0xFF) - (plain[i] & 0xFF);
        largest = std::max(largest, gain[i]);
        if (i < 56 || i > 76) {
            EXPECT_EQ(ringed[i], plain[i]) << i;
        }
    }
    EXPECT_EQ(gain[66], largest);
    EXPECT_GE(largest, 12u);  // 245 * 0.04 * 1.3 = 12.7 in blue, give or take a truncation
    EXPECT_LE(largest, 13u);
    EXPECT_LT(gain[57], largest);
    EXPECT_LT(gain[75], largest);
}

// addLightBlob works each squared distance out once; every pixel must be what
// working it out at that pixel gives, onto a non-black canvas, with and
// without the ring, centred inside and outside the painted rectangle.
TEST(LightBlob, SameAsWorkedOutAtEveryPixel) {
    struct Case {
        int cx, cy, width, height;
        float red, green, blue, expCoef, gaussCoef;
        bool ring;
    };
    const Case cases[] = {
        {160, 120, 320, 240, 0.8f, 0.9f, 1.3f, 0.025f, 0.002f, true},
        {160, 120, 320, 239, 1.0f, 0.85f, 0.65f, 0.18f, 0.015f, false},
        {148, 148, 256, 256, 0.65f, 0.85f, 1.0f, 0.03f, 0.005f, false},
        {-40, 300, 200, 100, 0.05f, 0.3f, 0.75f, 1.3f, 0.8f, true},
    };
    for (const Case& c : cases) {
        std::vector<Pixel> fast(static_cast<std::size_t>(c.width) * c.height), plain(fast.size());
        for (std::size_t i = 0; i < fast.size(); ++i) fast[i] = plain[i] = static_cast<Pixel>(i * 2654435761u) & 0x3F3F3Fu;
        addLightBlob(c.cx, c.cy, c.width, c.height, fast.data(), c.width, c.red, c.green, c.blue, c.expCoef,
                     c.gaussCoef, c.ring);
        addLightBlobEachPixel(c.cx, c.cy, c.width, c.height, plain.data(), c.width, c.red, c.green, c.blue,
                              c.expCoef, c.gaussCoef, c.ring);
        EXPECT_EQ(fast, plain) << c.cx << "," << c.cy;
    }
}

TEST(SoftDisc, BrightOutToTwiceTheRadius) {
    auto c = canvas(0x010101);
    addSoftDisc(c.data(), 320, 240, 160, 120, 8);
    EXPECT_EQ(c[120 * 320 + 160 + 16], addSaturate(0xFFFFFF, 0x010101));
    EXPECT_EQ(c[120 * 320 + 160 + 17], addSaturate(0x7F7F7F, 0x010101));
    // Beyond it the disc adds 0, which still drops the low bits of green and red.
    EXPECT_EQ(c[120 * 320 + 160 + 18], 0x000001u);
    EXPECT_EQ(c[(120 - 17) * 320 + 160], addSaturate(0x7F7F7F, 0x010101));
}

TEST(Generators, ZeroHeightWritesNothing) {
    auto c = canvas(0x123456);
    addSoftDisc(c.data(), 320, 0, 160, 120, 8);
    addLightBlob(160, 120, 320, 0, c.data(), 320, 1.0f, 1.0f, 1.0f, 0.1f, 0.1f, true);
    for (Pixel p : c) ASSERT_EQ(p, 0x123456u);
}

TEST(SpreadGlow, BlackStaysBlackAndRowsOutsideAreKept) {
    auto c = canvas();
    c[10 * 320 + 5] = 0xFFFFFF;   // above the processed rows
    c[230 * 320 + 5] = 0xFFFFFF;  // below them
    spreadGlow(c.data());
    for (int i = 0; i < 320 * 240; ++i)
        ASSERT_EQ(c[i], (i == 10 * 320 + 5 || i == 230 * 320 + 5) ? 0xFFFFFFu : 0u) << i;
}

TEST(SpreadGlow, UsesNeighboursAsTheyStand) {
    // Uniform 0x99AABB: the first pixel of row 29 sees four unchanged neighbours
    // and becomes 0x889AAA; the next one sees that as its left neighbour.
    auto c = canvas(0x99AABB);
    spreadGlow(c.data());
    EXPECT_EQ(c[29 * 320], 0x889AAAu);
    const Pixel second = halvePixel(halvePixel(0x889AAA) + halvePixel(0x99AABB)) +
                         halvePixel(halvePixel(0x99AABB) + halvePixel(0x99AABB));
    EXPECT_EQ(c[29 * 320 + 1], second - 0x101010);
    // Deep inside, where the upper and left neighbours are already rewritten, it
    // settles near 0x99AABB less 32 per channel (153 at about 120).
    const Pixel inside = c[120 * 320 + 160];
    EXPECT_NEAR(int(inside >> 16), 120, 3);
    EXPECT_EQ(c[212 * 320], 0x99AABBu);  // row 212 is untouched
}

}  // namespace
