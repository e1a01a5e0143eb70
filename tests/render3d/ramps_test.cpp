// The shade ramps of the wire overlays.
#include <gtest/gtest.h>

#include <memory>

#include "raster/pixel_ops.h"
#include "render3d/shade_ramps.h"

// Checks single shade ramps, then the ramp sets built from them. Entry i of a ramp is each channel
// times (i + 1) / 64, truncated, with bit 0 cleared in red and green; 255 / 64 gives 3 and so
// 0x020203. The second test computes its expected rows with fillShadeRamp, so it relies on the
// first.
TEST(ShadeRamps, FillMasksRedAndGreenLowBits) {
    Pixel ramp[64];
    fillShadeRamp(ramp, 0xFFFFFFu);
    EXPECT_EQ(ramp[0], 0x020203u);
    EXPECT_EQ(ramp[31], 0x7E7E7Fu);  // 127 in every channel; red and green lose bit 0
    EXPECT_EQ(ramp[63], 0xFEFEFFu);
    fillShadeRamp(ramp, 0x103656u);
    EXPECT_EQ(ramp[63], 0x103656u);
    EXPECT_EQ(ramp[0], 0x000001u);  // trunc(86/64) = 1 blue; 54/64 and 16/64 give 0
}

TEST(ShadeRamps, SetsDarkenFromTheirBaseColour) {
    const auto ramps = std::make_unique<ShadeRamps>();
    buildShadeRamps(*ramps);
    struct Case {
        const ShadeRampSet* set;
        Pixel base;
    };
    const Case cases[] = {{&ramps->teal, 0x001828u}, {&ramps->navy, 0x000613u}, {&ramps->amber, 0x281800u},
                          {&ramps->umber, 0x130600u}, {&ramps->azure, 0x103656u}};
    for (const Case& c : cases) {
        Pixel expected[64];
        fillShadeRamp(expected, c.base);
        for (int i = 0; i < 64; ++i) ASSERT_EQ(c.set->entries[i], expected[i]) << std::hex << c.base;
        // Row i starts from the base blended towards black by trunc(i * 3.984375); for 63 that is
        // 251.
        fillShadeRamp(expected, blendPixel(c.base, 0u, 251u));
        for (int i = 0; i < 64; ++i) ASSERT_EQ((*c.set)[63][i], expected[i]) << std::hex << c.base;
        fillShadeRamp(expected, blendPixel(c.base, 0u, 127u));  // trunc(32 * 3.984375)
        for (int i = 0; i < 64; ++i) ASSERT_EQ((*c.set)[32][i], expected[i]) << std::hex << c.base;
    }
    EXPECT_EQ(ramps->amber[0][63], 0x281800u);
}
