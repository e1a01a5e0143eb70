// The light rays' angle table, the darkening around one blocking pixel, the
// smoothing of unblocked light and a fully blocked centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/light_rays.h"
#include "raster/show_math.h"

namespace {

class LightRaysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { lightRays.init(); }
    static inline LightRays lightRays;
    std::vector<Pixel> mask = std::vector<Pixel>(320 * 240, 0u);
    std::vector<Pixel> frame = std::vector<Pixel>(320 * 240, 0x010203u);
};

TEST_F(LightRaysTest, AngleTable) {
    const auto& angle = lightRays.rayAngle;
    EXPECT_EQ(angle[120 * 320 + 161], 2048);  // right of the centre
    EXPECT_EQ(angle[121 * 320 + 160], 3071);  // below: pi/2 is just short of 1024 buckets
    EXPECT_EQ(angle[119 * 320 + 160], 1024);  // above
    EXPECT_EQ(angle[120 * 320 + 0], 4095);    // left, just short of a full turn
}

// The table is built from mirror images; every entry must still be the
// bucket of its own direction.
TEST_F(LightRaysTest, EveryAngleAsWorkedOutOnItsOwn) {
    int wrong = 0;
    for (int row = 0; row < 240; ++row)
        for (int column = 0; column < 320; ++column)
            wrong += lightRays.rayAngle[row * 320 + column] !=
                     static_cast<std::int32_t>(2048.0 + showAtan2(row - 120.0, column - 160.0) * 651.898646819283);
    EXPECT_EQ(wrong, 0);
}

TEST_F(LightRaysTest, EmptyMaskLeavesAllLight) {
    lightRays.drawLightRays(frame.data(), 320, 1.5f, mask.data(), 320);
    for (float s : lightRays.raySmooth) ASSERT_EQ(s, 1.05f);
    EXPECT_EQ(frame[29 * 320], 0x010203u);
    EXPECT_EQ(frame[210 * 320], 0x010203u);
}

TEST_F(LightRaysTest, OneBlockingPixelDarkensElevenBuckets) {
    mask[100 * 320 + 150] = 0x000001u;
    const float time = 0.5f;  // turns the buckets by trunc(30 * 0.5) = 15
    lightRays.drawLightRays(frame.data(), 320, time, mask.data(), 320);
    const std::uint32_t b = static_cast<std::uint32_t>(lightRays.rayAngle[100 * 320 + 150] + 15);
    const auto light = [&](int o) { return lightRays.rayLight[(b + o) & 4095u]; };
    EXPECT_EQ(light(0), 0.5f);
    const float expected[] = {0.75f, 0.875f, static_cast<float>(1.0 - 0.25 / 3), 0.9375f, 0.95f, 1.0f};
    for (int o = 1; o <= 6; ++o) {
        EXPECT_EQ(light(o), expected[o - 1]) << o;
        EXPECT_EQ(light(-o), expected[o - 1]) << -o;
    }
}

TEST_F(LightRaysTest, PixelsOutsideTheCentralSquareCastNoShadow) {
    mask[60 * 320 + 20] = 1u;
    mask[170 * 320 + 300] = 1u;
    lightRays.drawLightRays(frame.data(), 320, 0.0f, mask.data(), 320);
    for (float l : lightRays.rayLight) ASSERT_EQ(l, 1.0f);
}

TEST_F(LightRaysTest, BlockedCentreShadowsAlmostEveryRay) {
    std::vector<Pixel> lit(320 * 240, 0u);
    lightRays.drawLightRays(lit.data(), 320, 3.0f, mask.data(), 320);
    // The square holds the centre, so it stands in front of every direction;
    // only a few buckets along the pixel grid's own directions stay lit.
    for (int y = 80; y < 160; ++y)
        for (int x = 120; x < 200; ++x) mask[y * 320 + x] = 0xFFFFFFu;
    lightRays.drawLightRays(frame.data(), 320, 3.0f, mask.data(), 320);
    int backdropOnly = 0;
    for (int i = 30 * 320; i < 210 * 320; ++i) {
        // A saturated channel reads 0xFE or 0xFF, whichever the carry left.
        const auto channel = [](Pixel p, int shift) { return std::min((p >> shift) & 0xFFu, 0xFEu); };
        for (int shift : {0, 8, 16}) ASSERT_LE(channel(frame[i], shift), channel(lit[i], shift)) << i;
        backdropOnly += frame[i] == (lightRays.backdrop[i] & 0xFEFEFEFFu);
    }
    EXPECT_GT(backdropOnly, 180 * 320 * 9 / 10);
    EXPECT_NE(lit, frame);
}

// The last loop's two forms, two pixels to a 64-bit word or four to a
// vector, over a scattered mask and a backdrop already on the frame.
TEST_F(LightRaysTest, BothLoopFormsAddTheSame) {
    for (int i = 0; i < 300; ++i) mask[(80 + (i * 37) % 80) * 320 + 120 + (i * 53) % 80] = 1u;
    std::vector<Pixel> want(320 * 240), got(320 * 240);
    for (float time = 0.0f; time < 40.0f; time += 3.3f) {
        for (std::size_t i = 0; i < want.size(); ++i) want[i] = got[i] = Pixel(i * 0x9E3779B1u) & 0xFFFFFFu;
        lightRays.drawLightRaysWith<Loops::plain>(want.data(), 320, time, mask.data(), 320);
        lightRays.drawLightRaysWith<Loops::lanes>(got.data(), 320, time, mask.data(), 320);
        ASSERT_EQ(got, want) << "time " << time;
    }
}

}  // namespace
