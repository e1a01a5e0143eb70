// Hostile input for the particle clouds' marks: grey pixels and soft dots at
// every 16.16 position near the window's edges, at the ends of the int range
// (where X + 1 wraps) and anywhere at random, with greys out of range; and
// whole clouds drawn through wild transforms and times (NaN, infinities,
// enormous and vanishing factors). Dots may write only columns 0-318 of rows
// 31-209, a cloud only rows 30-209; the canary rows and columns around the
// frame prove it.
#include <gtest/gtest.h>

#include <string>

#include "effects/particle_cloud.h"
#include "guarded_frame.h"
#include "hostile_values.h"
#include "raster/sprite_set.h"

namespace {

constexpr WriteWindow kDotWindow{0, 31, 319, 210};

// A 16.16 coordinate near the window on one axis, at the ends of int, or anywhere.
std::int32_t fixedCoordinate(Hostile& h, int lo, int hi) {
    switch (h.pick(6)) {
        case 0: return static_cast<std::int32_t>(h.bits());
        case 1: {
            const std::int32_t odd[] = {kIntMin, kIntMin + 1, kIntMax, kIntMax - 65535, 0x7FFF0000,
                                        0x7FFEFFFF, -65536, -65537, -1, 0};
            return h.oneOf(odd);
        }
        default: {
            // A whole pixel just inside or outside an edge, plus any fraction.
            const int pixel = h.pick(2) ? lo + h.between(-3, 2) : hi + h.between(-3, 2);
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(pixel) << 16 | (h.pick(3) ? h.bits() & 0xFFFFu : 0u));
        }
    }
}

std::string position(std::int32_t x16, std::int32_t y16) {
    return "(" + std::to_string(x16) + ", " + std::to_string(y16) + ") = (" + std::to_string(x16 / 65536.0) +
           ", " + std::to_string(y16 / 65536.0) + ")";
}

TEST(HostileDots, GreyPixelsAndDotsStayInsideTheirWindow) {
    Hostile h(0xd07);
    GuardedFrame frame(kDotWindow, kFrameWidth);
    int greysDrawn = 0, dotsDrawn = 0;
    for (int i = 0; i < 20000; ++i) {
        frame.restore();
        const std::int32_t x16 = fixedCoordinate(h, 0, 319), y16 = fixedCoordinate(h, 31, 210);
        const bool dot = i % 2 == 1;
        std::int32_t grey = 0;
        if (dot) {
            plotDot(frame.surface(), x16, y16);
        } else {
            const std::int32_t odd[] = {0, 1, 127, 255, 256, -1, kIntMin, kIntMax};
            grey = h.pick(2) ? h.between(0, 255) : h.oneOf(odd);
            plotGrey(frame.surface(), x16, y16, grey);
        }
        bool changed = false;
        const std::string damage = frame.damage(changed);
        ASSERT_TRUE(damage.empty()) << (dot ? "plotDot at " : "plotGrey at ") << position(x16, y16)
                                    << (dot ? "" : " grey " + std::to_string(grey)) << ": " << damage;
        (dot ? dotsDrawn : greysDrawn) += changed;
    }
    EXPECT_GE(greysDrawn, 500);  // about half of what the seed gives
    EXPECT_GE(dotsDrawn, 800);
}

// A matrix entry: mostly ordinary, sometimes unusable or extreme.
float wildEntry(Hostile& h) {
    const float odd[] = {kNaN, kInf, -kInf, kFloatMax, -kFloatMax, 1e30f, -1e30f, 1e-30f, 1e-45f, 0.0f, -0.0f};
    switch (h.pick(12)) {
        case 0: return h.oneOf(odd);
        case 1: return h.uniform(-1e6f, 1e6f);
        default: return h.uniform(-2.0f, 2.0f);
    }
}

float wildTime(Hostile& h) {
    const float odd[] = {kNaN, kInf, -kInf, kFloatMax, -kFloatMax, 1e30f, 1e9f, -1e9f, 16777216.0f, 1e-45f, -0.0f};
    return h.pick(4) ? h.uniform(-100.0f, 1000.0f) : h.oneOf(odd);
}

class HostileClouds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        buildSpriteSet(sprites);  // the flares a cloud stamps
        RandomSource random;
        largeCloud.build(2200, random);
        smallCloud.build(400, random);
    }
    static inline SpriteSet sprites;
    static inline ParticleCloud largeCloud, smallCloud;
};

TEST_F(HostileClouds, WildTransformsAndTimesDrawOnlyInsideTheBand) {
    Hostile h(0xc10d);
    GuardedFrame frame(kBandWindow, kFrameWidth);
    ParticleCloud cloud;
    RandomSource random;
    cloud.build(300, random);
    int drawn = 0;
    const int kCases = 400;
    for (int i = 0; i < kCases; ++i) {
        frame.restore();
        Transform& t = cloud.transform;
        std::string how;
        if (i % 2 == 0) {
            // Any matrix at all.
            for (auto& row : t.current.m)
                for (float& entry : row) entry = wildEntry(h);
            how = "a wild matrix";
        } else {
            // The usual steps with wild arguments; usually in front of the camera.
            t.reset();
            t.scale(wildEntry(h), wildEntry(h), wildEntry(h));
            t.rotate(wildTime(h), wildTime(h), wildTime(h));
            const float z = h.pick(3) ? h.uniform(-100.0f, 2000.0f) : wildEntry(h);
            t.translate(h.uniform(-800.0f, 800.0f), h.uniform(-800.0f, 800.0f), z);
            how = "scale, rotate and translate with wild arguments";
        }
        const float time = wildTime(h);
        cloud.animate(time);
        cloud.draw(frame.surface(), frame.pitch(), sprites);
        bool changed = false;
        const std::string damage = frame.damage(changed);
        ASSERT_TRUE(damage.empty()) << "case " << i << ", " << how << ", time " << time << ": " << damage;
        drawn += changed;
    }
    EXPECT_GE(drawn, kCases / 4);
}

TEST_F(HostileClouds, TheScenesCloudFramesAtUnusableTimesStayInsideTheBand) {
    const float times[] = {kNaN, kInf, -kInf, kFloatMax, -kFloatMax, 1e30f, -1e30f, 1e9f, 16777217.0f,
                           1e-45f, -0.0f, -1.0f, 0.0f, 3.0f};
    GuardedFrame frame(kBandWindow, kFrameWidth);
    RandomSource random;
    for (const float time : times) {
        for (const bool large : {true, false}) {
            frame.restore();
            if (large) {
                drawLargeCloudFrame(largeCloud, sprites, frame.surface(), frame.pitch(), time, random);
            } else {
                drawSmallCloudFrame(smallCloud, sprites, frame.surface(), frame.pitch(), time);
            }
            bool changed = false;
            const std::string damage = frame.damage(changed);
            EXPECT_TRUE(damage.empty()) << (large ? "large" : "small") << " cloud at time " << time << ": "
                                        << damage;
        }
    }
}

}  // namespace
