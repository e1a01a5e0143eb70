// The rotozoomer's tables, its steps at time 0, the smooth sampler on whole
// texels, the wobbled shading range and the bounds of the grey lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "effects/rotozoomer.h"
#include "raster/pixel_ops.h"

namespace {

// Red holds the row and green the column, so no two texels are equal and a mismatch shows which
// texel was read. Row 128, column 115 gives blue (896 + 1495) & 255 = 87, so the texel is
// 0x807357.
std::unique_ptr<Texture256> patternTexture() {
    auto t = std::make_unique<Texture256>();
    for (std::uint32_t r = 0; r < 256; ++r)
        for (std::uint32_t c = 0; c < 256; ++c)
            t->texels[r * 256 + c] = (r << 16) | (c << 8) | ((r * 7 + c * 13) & 255u);
    return t;
}

// The tables are built once for the suite and the tests only read them. The frame is new for each
// test, and its fill of 0xABCDEF marks the pixels that a drawer left alone.
class RotozoomerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        buildShadeTables(tables);
        buildWaveTable(tables);
    }
    static inline RotozoomTables tables;
    // These pointers are addresses in static storage, so they can be constexpr although
    // SetUpTestSuite fills in the entries later.
    static constexpr const std::int32_t* waveTable = tables.waveTable;
    static constexpr const std::int32_t* cosineRamp = tables.cosineRamp;
    static constexpr const std::int32_t* plasmaShade = tables.plasmaShade;
    std::vector<Pixel> frame = std::vector<Pixel>(320 * 240, 0xABCDEFu);
};

TEST_F(RotozoomerTest, TablesHoldTheirStatedEntries) {
    EXPECT_EQ(waveTable[0], 1048576);
    EXPECT_EQ(waveTable[192], 0);
    EXPECT_EQ(*std::max_element(waveTable, waveTable + 1024), 2097152);
    EXPECT_EQ(cosineRamp[0], 0);
    EXPECT_EQ(cosineRamp[512], 254);
    EXPECT_EQ(*std::max_element(cosineRamp, cosineRamp + 1024), 254);
    EXPECT_EQ(plasmaShade[0], 131);
    EXPECT_EQ(plasmaShade[128], 245);
    // max_element returns the first of equal maxima, so 137 is the earliest index that holds the
    // peak of 247. Together with the minimum of 72 it gives the range that the wobbled shading
    // test relies on.
    EXPECT_EQ(std::max_element(plasmaShade, plasmaShade + 512) - plasmaShade, 137);
    EXPECT_EQ(plasmaShade[137], 247);
    EXPECT_EQ(*std::min_element(plasmaShade, plasmaShade + 512), 72);
}

TEST_F(RotozoomerTest, PlainStepsAtTimeZero) {
    const auto texture = patternTexture();
    drawRotozoomPlain(frame.data(), 320, 0.0f, texture.get());
    const RotozoomSteps steps = plainSteps(0.0f);
    EXPECT_EQ(steps.duDx, 21708);
    // With both cross steps at 0 the picture is not turned: a screen row stays in one texture row
    // and a screen column in one texture column, which is what lets the corner texels below be
    // worked out separately.
    EXPECT_EQ(steps.dvDx, 0);
    EXPECT_EQ(steps.duDy, 0);
    EXPECT_EQ(steps.dvDy, 21845);
    // Row 30 starts at texel (row 168 - 40, column 168 - 53); each column adds
    // 21708 / 65536 of a texel, each row 21845 / 65536.
    EXPECT_EQ(frame[30 * 320], texture->texels[128 * 256 + 115]);
    // 115 * 65536 + 319 * 21708 = 14461492, which shifts down to texel column 220. For the last
    // row, 128 * 65536 + 179 * 21845 = 12298863 gives texel row 187.
    EXPECT_EQ(frame[30 * 320 + 319], texture->texels[128 * 256 + ((115 * 65536 + 319 * 21708) >> 16)]);
    EXPECT_EQ(frame[209 * 320], texture->texels[((128 * 65536 + 179 * 21845) >> 16) * 256 + 115]);
    EXPECT_EQ(frame[29 * 320], 0xABCDEFu);
    EXPECT_EQ(frame[210 * 320], 0xABCDEFu);
}

TEST_F(RotozoomerTest, SmoothSamplerKeepsWholeTexelsAndMixesBetween) {
    const auto texture = patternTexture();
    drawRotozoomSmooth(frame.data(), 320, 0.0f, texture.get());
    const Pixel* t = texture->texels;
    // Column 0 of row 30 lies exactly on a texel; column 1 is 5/16 of the way to the next.
    EXPECT_EQ(frame[30 * 320], t[128 * 256 + 115]);
    // One step is 21708 / 65536 of a texel, or 5.3 sixteenths, cut to 5. The row weight is 0
    // because the texture row does not change along this screen row.
    EXPECT_EQ(frame[30 * 320 + 1],
              bilerpPixel(t[128 * 256 + 115], t[129 * 256 + 115], t[128 * 256 + 116],
                          t[129 * 256 + 116], 0.0, 5 / 16.0));
}

TEST_F(RotozoomerTest, WobbledShadingScalesBetweenItsBounds) {
    // On a white texture every sample is the same wherever the wobble lands, so only the shading
    // factor can vary the result.
    auto white = std::make_unique<Texture256>();
    std::fill(std::begin(white->texels), std::end(white->texels), 0xFFFFFFu);
    drawRotozoomWobbled(tables, frame.data(), 320, 4650.0f, white.get());
    // A plasma factor w of 72 .. 247 keeps (255 w) >> 8 of each channel.
    for (int i = 30 * 320; i < 210 * 320; ++i) {
        const Pixel p = frame[i];
        const Pixel grey = p & 0xFFu;
        ASSERT_EQ(p, grey * 0x010101u) << i;
        // The bounds come to 18360 >> 8 = 71 and 62985 >> 8 = 246.
        ASSERT_GE(grey, (255u * 72u) >> 8) << i;
        ASSERT_LE(grey, (255u * 247u) >> 8) << i;
    }
    EXPECT_EQ(frame[29 * 320 + 5], 0xABCDEFu);
    EXPECT_EQ(frame[210 * 320 + 5], 0xABCDEFu);
}

TEST_F(RotozoomerTest, GreyLinesStayWithinTheirBounds) {
    struct Case { int line; bool isRow; bool drawn; };
    // A row line may lie one row past the band, at 210, while column lines run from 0 to 319.
    const Case cases[] = {{29, true, false}, {30, true, true},  {210, true, true},
                          {211, true, false}, {-5, true, false}, {-1, false, false},
                          {0, false, true},   {319, false, true}, {320, false, false}};
    for (const Case& c : cases) {
        std::fill(frame.begin(), frame.end(), 0x123456u);
        if (c.isRow)
            greyRow(c.line, frame.data(), 320);
        else
            greyColumn(c.line, frame.data(), 320);
        const int changed =
            static_cast<int>(std::count(frame.begin(), frame.end(), 0x121212u));
        const int untouched = static_cast<int>(std::count(frame.begin(), frame.end(), 0x123456u));
        const int expected = c.drawn ? (c.isRow ? 320 : 180) : 0;
        EXPECT_EQ(changed, expected) << c.line << (c.isRow ? " row" : " column");
        // The two counts must fill the whole frame, so a pixel with any third value fails the case
        // even when the line itself has the right length.
        EXPECT_EQ(changed + untouched, 320 * 240) << c.line;
    }
    // A column line covers the band rows only.
    std::fill(frame.begin(), frame.end(), 0x123456u);
    greyColumn(7, frame.data(), 320);
    EXPECT_EQ(frame[29 * 320 + 7], 0x123456u);
    EXPECT_EQ(frame[30 * 320 + 7], 0x121212u);
    EXPECT_EQ(frame[209 * 320 + 7], 0x121212u);
    EXPECT_EQ(frame[210 * 320 + 7], 0x123456u);
}

}  // namespace
