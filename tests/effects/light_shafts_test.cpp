// The light-shaft tables and tint, a black source, the streak behind one
// bright pixel, centres on the picture's borders and unusable input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/light_shafts.h"

namespace {

constexpr Pixel kUnwritten = 0xDEADBEu;

class LightShaftsTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildShaftTables(tables);
        setShaftTint(0);
    }
    void setShaftTint(int k) { ::setShaftTint(tables, state, k); }
    void drawLightShafts(int width, int height, Pixel* dest, int destPitch, const Pixel* src,
                         int srcPitch, int cx, int cy) {
        ::drawLightShafts(tables, state, width, height, dest, destPitch, src, srcPitch, cx, cy);
    }

    // The ramp entry a destination pixel came from (the ramp rises in every channel).
    int rampIndex(Pixel p) const {
        const Pixel* hit = std::find(shaftRamp, shaftRamp + 256, p);
        return hit == shaftRamp + 256 ? -1 : static_cast<int>(hit - shaftRamp);
    }

    ShaftTables tables;
    ShaftState state;
    const Pixel* const shaftRamp = state.shaftRamp;
    const std::int32_t* const reciprocalTable = tables.reciprocalTable;
    const Pixel* const warmRamp = tables.warmRamp;
    const Pixel* const coolRamp = tables.coolRamp;
};

TEST_F(LightShaftsTest, Tables) {
    EXPECT_EQ(reciprocalTable[0], 32767);
    EXPECT_EQ(reciprocalTable[1], 16384);
    EXPECT_EQ(reciprocalTable[2], 10922);
    EXPECT_EQ(reciprocalTable[1022], 32);
    EXPECT_EQ(warmRamp[0], 0x0F0E0Bu);
    EXPECT_EQ(coolRamp[0], 0x0B0E0Fu);
    EXPECT_EQ(warmRamp[255], 0xFFFFFFu);
    EXPECT_EQ(warmRamp[192] >> 16, 255u);  // the 255 channel saturates from about 192
    EXPECT_LT(warmRamp[185] >> 16, 255u);
}

TEST_F(LightShaftsTest, TintIsLimitedToItsRange) {
    struct Case { int k; const Pixel* ramp; };
    for (const Case c : {Case{-5, warmRamp}, {0, warmRamp}, {255, nullptr}, {300, nullptr}}) {
        setShaftTint(c.k);
        for (int i = 0; i < 256; i += 51) {
            // 255 stops one step short of the cool ramp: blendPixel moves by 255/256.
            const Pixel expected = c.ramp ? c.ramp[i] : shaftRamp[i];
            EXPECT_EQ(shaftRamp[i], expected) << c.k;
        }
    }
    setShaftTint(300);
    std::vector<Pixel> atMost(shaftRamp, shaftRamp + 256);
    setShaftTint(255);
    EXPECT_TRUE(std::equal(atMost.begin(), atMost.end(), shaftRamp));
    EXPECT_NE(shaftRamp[0], warmRamp[0]);
}

TEST_F(LightShaftsTest, BlackSourceGivesTheDimFirstEntryEverywhere) {
    setShaftTint(128);
    std::vector<Pixel> src(320 * 240, 0xFFFF00u);  // only the blue byte is read
    std::vector<Pixel> dest(320 * 240, kUnwritten);
    drawLightShafts(320, 240, dest.data(), 320, src.data(), 320, 160, 120);
    EXPECT_NE(shaftRamp[0], 0u);
    // The spans stop half a pixel inside the far edges, so the bottom-right
    // corner belongs to no sweep; everything else is written.
    for (int i = 0; i < 320 * 240 - 1; ++i) ASSERT_EQ(dest[i], shaftRamp[0]) << i;
    EXPECT_EQ(dest[320 * 240 - 1], kUnwritten);
}

TEST_F(LightShaftsTest, UniformGreySourceGivesItsOwnLevel) {
    // Every ray's mean of one grey is that grey. The truncated reciprocal of n
    // rows loses less than grey * (n - 1) / 32768 + 1, so at these sizes the
    // level lands on the grey or at most three steps below; never above.
    struct Case { int w, h, cx, cy; };
    for (const Case c : {Case{320, 240, 160, 120}, {320, 240, 3, 200}, {57, 91, 56, 0}}) {
        for (const Pixel grey : {0u, 1u, 77u, 128u, 255u}) {
            std::vector<Pixel> src(c.w * c.h, grey * 0x010101u);
            std::vector<Pixel> dest(c.w * c.h, kUnwritten);
            drawLightShafts(c.w, c.h, dest.data(), c.w, src.data(), c.w, c.cx, c.cy);
            int written = 0;
            for (const Pixel p : dest) {
                if (p == kUnwritten) continue;
                ++written;
                // Compared as pixels: the brightest entries of the ramp coincide.
                const Pixel* lowest = shaftRamp + std::max(0, static_cast<int>(grey) - 3);
                ASSERT_TRUE(std::find(lowest, shaftRamp + grey + 1, p) != shaftRamp + grey + 1)
                    << "grey " << grey << " gave ramp entry " << rampIndex(p) << " in " << c.w
                    << "x" << c.h;
            }
            EXPECT_GE(written, c.w * c.h - c.w - c.h) << grey;
            EXPECT_EQ(dest[c.cy * c.w + c.cx], shaftRamp[grey]);  // the centre is its own mean
        }
    }
}

TEST_F(LightShaftsTest, BrightPixelStreaksAwayFromTheCentre) {
    std::vector<Pixel> src(320 * 240, 0u);
    std::vector<Pixel> dest(320 * 240, kUnwritten);
    src[120 * 320 + 200] = 0xFFu;  // 40 pixels right of the centre
    drawLightShafts(320, 240, dest.data(), 320, src.data(), 320, 160, 120);
    const auto index = [&](int x, int y) { return rampIndex(dest[y * 320 + x]); };
    // The brightest of the few rows around the ray through the pixel.
    const auto streak = [&](int x) {
        int best = 0;
        for (int y = 118; y <= 122; ++y) best = std::max(best, index(x, y));
        return best;
    };
    // Between the centre and the pixel nothing is lit.
    for (int x = 120; x < 200; ++x) EXPECT_EQ(streak(x), 0) << x;
    // From the pixel outwards the mean falls as one sample among more and more.
    EXPECT_GE(streak(202), 4);
    int previous = 256;
    for (int x = 202; x < 319; ++x) {
        EXPECT_GT(streak(x), 0) << x;
        EXPECT_LE(streak(x), previous) << x;
        previous = streak(x);
    }
    EXPECT_LT(streak(318), streak(202));
    // Away from the ray everything stays dim.
    for (int y : {100, 115, 126, 140})
        for (int x = 0; x < 320; ++x) ASSERT_EQ(index(x, y), 0) << x << "," << y;
}

TEST_F(LightShaftsTest, CentresOnTheBordersAreSafe) {
    // A centre on the last row or column leaves a sweep without steps, which
    // is skipped; the other sweeps still write all but a few border pixels.
    constexpr int w = 8, h = 6;
    std::vector<Pixel> src(w * h, 0u);
    for (const auto& [cx, cy] : {std::pair{w - 1, h - 1}, {0, 0}, {w - 1, 0}, {0, h - 1}, {3, 2}}) {
        std::vector<Pixel> dest(w * h, kUnwritten);
        drawLightShafts(w, h, dest.data(), w, src.data(), w, cx, cy);
        int unwritten = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Pixel p = dest[y * w + x];
                if (p == kUnwritten) {
                    ++unwritten;
                    EXPECT_TRUE(x == w - 1 || y == h - 1) << x << "," << y;
                } else {
                    EXPECT_EQ(p, shaftRamp[0]) << x << "," << y;
                }
            }
        }
        EXPECT_LE(unwritten, 4) << cx << "," << cy;
        EXPECT_EQ(dest[cy * w + cx], shaftRamp[0]);
    }
}

TEST_F(LightShaftsTest, UnusableInputDrawsNothing) {
    std::vector<Pixel> src(16 * 16, 0xFFu);
    std::vector<Pixel> dest(16 * 16, kUnwritten);
    struct Case { int w, h, cx, cy; };
    for (const Case c : {Case{16, 16, 16, 5}, {16, 16, 5, -1}, {0, 16, 0, 0}, {16, 16, -3, 4},
                         {2000, 1, 0, 0}}) {
        drawLightShafts(c.w, c.h, dest.data(), 16, src.data(), 16, c.cx, c.cy);
        EXPECT_TRUE(std::all_of(dest.begin(), dest.end(), [](Pixel p) { return p == kUnwritten; }));
    }
}

// Frames of the show's pitch take loops with the pitch fixed at compile time;
// the same picture at another pitch takes the general one. Both must agree.
TEST_F(LightShaftsTest, FramePitchAndAnyPitchAgree) {
    constexpr int kWide = 347;
    std::vector<Pixel> src(320 * 240), wideSrc(kWide * 240, 0xFFu);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            seed = seed * 1664525u + 1013904223u;
            src[y * 320 + x] = wideSrc[y * kWide + x] = seed >> 8;
        }
    setShaftTint(77);
    for (const auto& [cx, cy] : {std::pair{160, 120}, {61, 97}, {259, 144}, {1, 1}, {318, 238}}) {
        std::vector<Pixel> dest(320 * 240, kUnwritten), wideDest(kWide * 240, kUnwritten);
        drawLightShafts(320, 240, dest.data(), 320, src.data(), 320, cx, cy);
        drawLightShafts(320, 240, wideDest.data(), kWide, wideSrc.data(), kWide, cx, cy);
        int wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) wrong += dest[y * 320 + x] != wideDest[y * kWide + x];
        EXPECT_EQ(wrong, 0) << cx << "," << cy;
    }
}

// Only the lines and rays that meet a pixel with some blue gather anything;
// the rest are skipped. The full sweep, and source and destination
// interleaved in one buffer (which counts every pixel as lit), must give the
// picture of the culled one.
TEST_F(LightShaftsTest, LitPatchesMatchTheFullSweep) {
    constexpr int w = 320, h = 240;
    struct Rect { int x0, y0, x1, y1; };  // corners, inclusive
    struct Case { Rect rect; int discX, discY, radius, cx, cy; };
    const Case cases[] = {
        {{120, 70, 200, 170}, 0, 0, -1, 160, 120},  // the centre inside a rectangle
        {{10, 40, 60, 90}, 0, 0, -1, 250, 200},     // a rectangle far from the centre
        {{0, 0, 319, 0}, 0, 0, -1, 100, 100},       // one lit row on the border
        {{318, 5, 319, 238}, 0, 0, -1, 290, 120},   // two lit columns on the border
        {{150, 100, 150, 100}, 0, 0, -1, 40, 220},  // a single lit pixel
        {{1, 1, 0, 0}, 0, 0, -1, 160, 120},         // nothing lit at all
        {{1, 1, 0, 0}, 200, 120, 60, 160, 120},     // a disc around the centre
        {{100, 150, 260, 160}, 90, 80, 45, 250, 60},  // a disc and a bar apart, as a credit
        {{0, 200, 40, 239}, 300, 20, 30, 160, 120},   // a disc cut by the corner
    };
    setShaftTint(200);
    for (const Case& c : cases) {
        std::vector<Pixel> src(w * h, 0xC0C000u);  // red and green do not count
        std::uint32_t seed = 777;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rect& r = c.rect;
                const int dx = x - c.discX, dy = y - c.discY;
                const bool inRect = x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
                const bool inDisc = c.radius >= 0 && dx * dx + dy * dy <= c.radius * c.radius;
                if (!inRect && !inDisc) continue;
                seed = seed * 1664525u + 1013904223u;
                src[y * w + x] = seed >> 8;
            }
        std::vector<Pixel> dest(w * h, kUnwritten), full(w * h, kUnwritten), both(2 * w * h, kUnwritten);
        for (int y = 0; y < h; ++y) std::copy_n(src.data() + y * w, w, both.data() + y * 2 * w);
        drawLightShafts(w, h, dest.data(), w, src.data(), w, c.cx, c.cy);
        ::drawLightShafts(tables, state, w, h, full.data(), w, src.data(), w, c.cx, c.cy, ShaftSweeps::full);
        drawLightShafts(w, h, both.data() + w, 2 * w, both.data(), 2 * w, c.cx, c.cy);
        int wrong = 0, lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                wrong += dest[y * w + x] != both[y * 2 * w + w + x];
                wrong += dest[y * w + x] != full[y * w + x];
                lit += dest[y * w + x] != shaftRamp[0] && dest[y * w + x] != kUnwritten;
            }
        const bool anyLit = c.rect.x0 <= c.rect.x1 || c.radius >= 0;
        EXPECT_EQ(wrong, 0) << "case " << (&c - cases);
        EXPECT_EQ(lit > 0, anyLit) << "case " << (&c - cases);
    }
}

}  // namespace
