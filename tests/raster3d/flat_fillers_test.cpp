// The glow and solid fillers: colours by facing ratio, additive glow, and the
// solid filler's depth rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "raster/pixel_ops.h"
#include "raster3d/raster_interface.h"
#include "raster3d/span_loops.h"
#include "raster_fixture.h"

namespace {

constexpr Pixel kSolidBase = 0x563610u;

TEST(FlatColours, ByFacingRatio) {
    struct Case {
        float facing;
        Pixel glow, solid;
    };
    const Case cases[] = {
        {1.0f, 0xD2BEAAu, 0xFFFFFFu}, {0.9f, 0x5A6570u, 0xCEB495u}, {0.75f, 0x152236u, 0x5F4D37u},
        {0.5f, 0x01030Bu, 0x1A1209u}, {0.25f, 0x000001u, 0x060402u},
        // Turned away, edge-on or unusable: unlit.
        {0.0f, 0u, 0u}, {-0.5f, 0u, 0u}, {std::nanf(""), 0u, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glowColour(c.facing), c.glow) << c.facing;
        EXPECT_EQ(solidColour(c.facing, kSolidBase), c.solid) << c.facing;
    }
    // Lit channels never drop to 0, even from a black base.
    EXPECT_EQ(solidColour(0.01f, 0u), 0x010101u);
}

TEST(FlatColours, GlowChannelsAreTheNearestIntegersUpToSquareOn) {
    // Every 997th float from the smallest up to 1 and a little past it, each
    // channel rounded to nearest with ties to even and clamped at 255.
    const auto nearest = [](double v) { return Pixel(std::min(std::nearbyint(v), 255.0)); };
    for (std::uint32_t bits = 1; bits <= std::bit_cast<std::uint32_t>(1.01f); bits += 997) {
        const float f = std::bit_cast<float>(bits);
        const float k2 = f * f, k4 = k2 * k2, k6 = k2 * k4, k8 = k2 * k6;
        const Pixel expected = nearest(210.0 * k8) << 16 | nearest(190.0 * k6) << 8 | nearest(170.0 * k4);
        ASSERT_EQ(glowColour(f), expected) << f;
    }
    EXPECT_EQ(glowColour(2.0f), 0xFFFFFFu);
    EXPECT_EQ(glowColour(std::nextafter(1.0f, 2.0f)), 0xD2BEAAu);
}

TEST(FlatColours, FacingComesFromTheViewPositions) {
    // Corners (0,0), (0,1), (1,1) in a plane tilted 60 degrees about the x axis.
    const float c60 = 0.5f, s60 = float(std::sqrt(0.75));
    const Vec3 a{0.0f, 0.0f, 0.0f}, b{0.0f, c60, s60}, c{1.0f, c60, s60};
    EXPECT_NEAR(facingRatio(a, b, c), 0.5f, 1e-6f);
    EXPECT_NEAR(facingRatio(a, c, b), -0.5f, 1e-6f);
    EXPECT_EQ(facingRatio(a, a, b), 0.0f);  // no normal at all
}

TEST(FlatColours, FacingIsRoundedOnlyOnceAtTheEnd) {
    // e1 = (10, 0, 275 - 0.3f), e2 = (0, 10, 275 - 0.3f): the z edge
    // 274.70000001... has no float of its own. The facing ratio
    // 10 / sqrt(2 z^2 + 100) from the exact edge is the float 0x3CD2CD08; an
    // edge first stored as a float gives the next float down.
    const Vec3 a{10.0f, 0.0f, 275.0f}, b{0.0f, 0.0f, 0.3f}, c{0.0f, 10.0f, 275.0f};
    EXPECT_EQ(std::bit_cast<std::uint32_t>(facingRatio(a, b, c)), 0x3CD2CD08u);
}

TEST(FillGlow, AddsOntoWhatIsThere) {
    TestFrame frame;
    Triangle first(10.0f, 40.0f, 10.0f, 80.0f, 50.0f, 80.0f);
    Triangle second(10.0f, 40.0f, 10.0f, 80.0f, 90.0f, 80.0f);
    fillGlow(first.face, frame.target(), kSquareOn);
    fillGlow(second.face, frame.target(), kSquareOn);
    const Pixel once = glowColour(1.0f);
    EXPECT_EQ(frame.at(12, 75), addSaturate(once, once));  // shared
    EXPECT_EQ(frame.at(60, 75), once);                     // second only
}

TEST(FillGlow, FaceTurnedAwayStillPassesItsPixelsThroughTheAdd) {
    TestFrame frame;
    for (Pixel& p : frame.pixels) p = 0x010101u;
    Triangle t(10.0f, 40.0f, 10.0f, 80.0f, 50.0f, 80.0f);
    fillGlow(t.face, frame.target(), glowColour(-1.0f));  // seen from behind
    EXPECT_EQ(frame.at(12, 75), 0x000001u);  // the low bits of red and green drop out
    EXPECT_EQ(frame.at(100, 75), 0x010101u);
}

// Spans of four or more pixels go in groups of four in the fast form, the
// last one ending on the last pixel and overlapping the one before: in both
// forms every length must add the colour exactly once per pixel and touch
// nothing either side.
TEST(FillGlow, EverySpanLengthAddsOncePerPixel) {
    constexpr Pixel kColour = 0x40C020u;
    for (const auto glowSpan : {&::glowSpan<Loops::plain>, &::glowSpan<Loops::lanes>})
    for (int n = 1; n <= 13; ++n) {
        Pixel row[20], expected[20];
        for (int i = 0; i < 20; ++i) row[i] = expected[i] = Pixel(0x102030u * std::uint32_t(i + 1)) & 0xFFFFFFu;
        for (int i = 0; i < n; ++i) expected[3 + i] = addSaturate(expected[3 + i], kColour);
        glowSpan(row + 3, n, kColour);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(row[i], expected[i]) << "length " << n << " pixel " << i;
    }
}

// The solid loop in both forms, the fast one in groups of four: for every
// length, the pixels and depths of a one-pixel-at-a-time loop, with the test
// failing on some pixels.
TEST(FillSolid, EverySpanLengthTestsEachPixelOnce) {
    constexpr Pixel kColour = 0x563610u;
    constexpr float kStart = 0.25f, kStep = 0.0078125f;
    for (const auto solidSpan : {&::solidSpan<Loops::plain>, &::solidSpan<Loops::lanes>})
    for (int n = 1; n <= 13; ++n) {
        Pixel row[20], expectedRow[20];
        float depth[20], expectedDepth[20];
        for (int i = 0; i < 20; ++i) {
            row[i] = expectedRow[i] = 0x010203u * std::uint32_t(i + 1);
            depth[i] = expectedDepth[i] = i % 3 == 1 ? 1.0f : 0.25f + 0.005f * float(i);
        }
        float z = kStart;
        for (int i = 3; i < 3 + n; ++i, z += kStep) {
            if (!(z > expectedDepth[i])) continue;
            expectedRow[i] = kColour;
            expectedDepth[i] = z;
        }
        solidSpan(row + 3, depth + 3, n, kStart, kStep, kColour);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(row[i], expectedRow[i]) << "length " << n << " pixel " << i;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expectedDepth[i]))
                << "length " << n << " pixel " << i;
        }
    }
}

TEST(FillSolid, NearerValueKeepsThePixelWhateverTheOrder) {
    for (bool nearFirst : {false, true}) {
        TestFrame frame;
        frame.bias = 3.0f;
        Triangle near(10.0f, 40.0f, 10.0f, 80.0f, 50.0f, 80.0f);
        Triangle far(10.0f, 40.0f, 10.0f, 80.0f, 90.0f, 80.0f);
        near.setDepth(10.0f);
        far.setDepth(20.0f);
        const Pixel dimmer = solidColour(0.5f, kSolidBase);
        if (nearFirst) fillSolid(near.face, frame.target(), kSolidLit);
        fillSolid(far.face, frame.target(), dimmer);
        if (!nearFirst) fillSolid(near.face, frame.target(), kSolidLit);
        EXPECT_EQ(frame.at(12, 75), 0xFFFFFFu) << nearFirst;
        EXPECT_EQ(frame.at(60, 75), dimmer) << nearFirst;
        EXPECT_FLOAT_EQ(frame.depthAt(12, 75), 0.1f + 3.0f);
        EXPECT_FLOAT_EQ(frame.depthAt(60, 75), 0.05f + 3.0f);
    }
}

TEST(FillSolid, AtEqualDepthTheFirstFaceDrawnKeepsThePixel) {
    TestFrame frame;
    Triangle bright(10.0f, 40.0f, 10.0f, 80.0f, 50.0f, 80.0f);
    Triangle dim(10.0f, 40.0f, 10.0f, 80.0f, 90.0f, 80.0f);
    fillSolid(bright.face, frame.target(), kSolidLit);
    fillSolid(dim.face, frame.target(), solidColour(0.5f, kSolidBase));
    EXPECT_EQ(frame.at(12, 75), 0xFFFFFFu);
}

TEST(FillSolid, EarlierFramesLoseToTheRaisedBias) {
    TestFrame frame;
    Triangle t(10.0f, 40.0f, 10.0f, 80.0f, 50.0f, 80.0f);
    t.setDepth(2.5f);  // invDepth 0.4
    fillSolid(t.face, frame.target(), kSolidLit);
    frame.at(12, 75) = 0;
    frame.bias += 1.0f;
    t.setDepth(100.0f);  // much further, but drawn in a later frame
    fillSolid(t.face, frame.target(), kSolidLit);
    EXPECT_EQ(frame.at(12, 75), 0xFFFFFFu);
}

TEST(FillSolid, FaceTurnedAwayIsDrawnBlackAndWritesDepth) {
    TestFrame frame;
    for (Pixel& p : frame.pixels) p = 0x123456u;
    Triangle t(10.0f, 40.0f, 10.0f, 80.0f, 50.0f, 80.0f);
    fillSolid(t.face, frame.target(), solidColour(-1.0f, kSolidBase));  // seen from behind
    EXPECT_EQ(frame.at(12, 75), 0u);
    EXPECT_FLOAT_EQ(frame.depthAt(12, 75), 0.1f);
    EXPECT_EQ(frame.depthAt(100, 75), 0.0f);
}

TEST(FillSolid, DepthRunsAcrossTheSpanFromTheLeftEdge) {
    // Depth 4 on the left edge, 8 at the right corner: invDepth 0.25 to 0.125
    // over 64 columns, stepped per pixel with no prestep along x.
    TestFrame frame;
    Triangle t(screenCorner(10.0f, 40.0f, 4.0f), screenCorner(10.0f, 104.0f, 4.0f), screenCorner(74.0f, 104.0f, 8.0f));
    fillSolid(t.face, frame.target(), kSolidLit);
    const float dz = (0.125f - 0.25f) / 64.0f;
    float z = frame.depthAt(10, 103);
    EXPECT_FLOAT_EQ(z, 0.25f);  // the left edge holds 0.25 all the way down
    for (int x = 11; x < 73; ++x) {
        z += dz;
        ASSERT_FLOAT_EQ(frame.depthAt(x, 103), z) << x;
    }
}

}  // namespace
