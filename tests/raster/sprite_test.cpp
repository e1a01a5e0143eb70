// The blitters' placement, clipping, row lengths and pixel mixes, on small
// sprites over a 320x240 frame.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "raster/pixel_ops.h"
#include "raster/sprite.h"

namespace {

struct Frame {
    std::vector<Pixel> pixels = std::vector<Pixel>(320 * 240, 0);
    Pixel* data() { return pixels.data(); }
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * 320 + x]; }
    // The bounding box of the pixels that differ from fill.
    struct Box { int left = 1000, top = 1000, right = -1, bottom = -1, count = 0; };
    Box changed(Pixel fill = 0) const {
        Box b;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (at(x, y) != fill) {
                    b.left = std::min(b.left, x); b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y); b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
        return b;
    }
};

// A sprite whose every texel is value.
Sprite solid(int w, int h, Pixel value) {
    std::vector<Pixel> canvas(std::size_t(w) * h, value);
    Sprite s;
    grab(s, 0, 0, w, h, canvas.data(), w);
    return s;
}

// A sprite whose texel (x, y) is y * 256 + x + 1, so each pixel shows which texel landed there.
Sprite numbered(int w, int h) {
    std::vector<Pixel> canvas(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas[std::size_t(y) * w + x] = Pixel(y * 256 + x + 1);
    Sprite s;
    grab(s, 0, 0, w, h, canvas.data(), w);
    return s;
}

TEST(Grab, CopiesTheRectangle) {
    std::vector<Pixel> canvas(10 * 6);
    for (int i = 0; i < 60; ++i) canvas[i] = Pixel(i);
    Sprite s;
    grab(s, 2, 1, 3, 4, canvas.data(), 10);
    ASSERT_EQ(s.width, 3);
    ASSERT_EQ(s.height, 4);
    EXPECT_EQ(s.pixels, (std::vector<Pixel>{12, 13, 14, 22, 23, 24, 32, 33, 34, 42, 43, 44}));
    grab(s, 0, 0, 3, 0, canvas.data(), 10);
    EXPECT_TRUE(s.pixels.empty());
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 0);
}

TEST(DrawAdditive, CentredAndLastColumnNeverDrawn) {
    Frame f;
    drawAdditive(solid(13, 13, 0x040404), 160, 120, f.data(), 320);
    const Frame::Box b = f.changed();
    EXPECT_EQ(b.left, 153);
    EXPECT_EQ(b.right, 164);  // 12 of 13 columns
    EXPECT_EQ(b.top, 113);
    EXPECT_EQ(b.bottom, 125);  // all 13 rows
    EXPECT_EQ(b.count, 12 * 13);
    EXPECT_EQ(f.at(153, 113), 0x040404u);
}

TEST(UnscaledBlitters, ClipAgainstTheWindow) {
    // A 10x10 numbered sprite with its top-left corner at (x, y); the expected
    // box of written pixels and the texel that lands on its top-left corner.
    const Sprite s = numbered(10, 10);
    struct Clip { int x, y; int left, top, right, bottom; Pixel topLeftTexel; };
    const Clip clips[] = {
        {100, 100, 100, 100, 108, 109, 0x0001},  // unclipped: 9 columns, 10 rows
        {100, 20, 0, 0, -1, -1, 0},              // bottom at row 30: nothing
        {100, 25, 100, 30, 108, 34, 0x0501},     // top at 25: starts with source row 5
        {100, 205, 100, 205, 108, 209, 0x0001},  // bottom limited to row 209
        {-4, 100, 0, 100, 4, 109, 0x0005},       // left clipped: source column 4, 5 columns
        {315, 100, 315, 100, 318, 109, 0x0001},  // right clipped at 320, then one less
        {311, 100, 311, 100, 318, 109, 0x0001},  // last in-window column 319 still skipped
    };
    for (const Clip& c : clips) {
        Frame f;
        drawFaded(s, c.x, c.y, 0, f.data(), 320);
        const Frame::Box b = f.changed();
        if (c.bottom < 0) {
            EXPECT_EQ(b.count, 0) << c.x << "," << c.y;
            continue;
        }
        EXPECT_EQ(b.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(b.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(b.right, c.right) << c.x << "," << c.y;
        EXPECT_EQ(b.bottom, c.bottom) << c.x << "," << c.y;
        EXPECT_EQ(f.at(c.left, c.top), addSaturate(c.topLeftTexel, 0)) << c.x << "," << c.y;
    }
}

TEST(UnscaledBlitters, RejectOutsideTheWindow) {
    const Sprite s = solid(10, 10, 0x202020);
    const int places[][2] = {{100, 210}, {320, 100}, {100, 20}, {-10, 100}, {-9, 100}, {100, -500}};
    for (const auto& p : places) {
        Frame f;
        drawFaded(s, p[0], p[1], 0, f.data(), 320);
        drawAdditive(s, p[0] + 5, p[1] + 5, f.data(), 320);
        drawInverted(s, p[0] + 5, p[1] + 5, f.data(), 320);
        EXPECT_EQ(f.changed().count, 0) << p[0] << "," << p[1];
    }
}

TEST(DrawFaded, FadeWeighsTheOldPixel) {
    struct Case { Pixel texel, old; int fade; Pixel result; };
    const Case cases[] = {
        {0x102030, 0x0F0F0F, 0, 0x1E2E3F},    // plain saturating add
        {0x808080, 0x404040, 255, 0x404040},  // floor(-128 * 255 / 256) = -128: all the way back
        {0x808080, 0x404040, 128, 0x808080},  // halfway from the sum 0xC0C0C0 back to 0x40
        {0x000001, 0x0000FE, 255, 0x0000FE},  // sum 0xFF, one 256th of 1 rounds to nothing
        {0x0000FF, 0x000000, 1, 0x0000FE},    // sum 0xFF, one 256th of the way back
        {0, 0x404040, 0, 0x404040},           // transparent
    };
    for (const Case& c : cases) {
        Frame f;
        std::fill(f.pixels.begin(), f.pixels.end(), c.old);
        drawFaded(solid(4, 4, c.texel), 100, 100, c.fade, f.data(), 320);
        EXPECT_EQ(f.at(101, 101), c.result) << std::hex << c.texel << " fade " << std::dec << c.fade;
    }
}

TEST(DrawInverted, WhiteInvertsOthersBlendByBlue) {
    struct Case { Pixel texel, old, result; };
    const Case cases[] = {
        {0xFFFFFF, 0x102030, 0xEFDFCF},
        {0x000000, 0x102030, 0x102030},
        {0x000080, 0x102030, blendPixel(0x102030, 0xEFDFCF, 0x80)},
        {0x7F7F7F, 0x000000, blendPixel(0, 0xFFFFFF, 0x7F)},
    };
    for (const Case& c : cases) {
        Frame f;
        std::fill(f.pixels.begin(), f.pixels.end(), c.old);
        drawInverted(solid(5, 5, c.texel), 100, 100, f.data(), 320);
        EXPECT_EQ(f.at(100, 100), c.result) << std::hex << c.texel;
    }
}

TEST(DrawFlare, WholeAndHalfPositions) {
    // A single lit texel in the middle of a 5x5 sprite.
    std::vector<Pixel> canvas(25, 0);
    canvas[2 * 5 + 2] = 0x0000F0;
    Sprite s;
    grab(s, 0, 0, 5, 5, canvas.data(), 5);

    // left = 100 + 2 - 2, top = 100 + 1 - 2: output (100, 100) reads texels
    // (1..2, 1..2), whose bottom-right one is lit.
    Frame whole;
    drawFlare(s, 100.0f, 100.0f, whole.data(), 320);
    // qx = qy = 15/16: the texel lands mostly on (100, 100). Blue rounds per step:
    // round(round(240 * 15/16) * 15/16) = round(210.9).
    EXPECT_EQ(whole.at(100, 100), 211u);
    EXPECT_EQ(whole.at(101, 100), 14u);  // round(225 - 225 * 15/16)
    EXPECT_EQ(whole.at(100, 101), 14u);
    EXPECT_EQ(whole.changed().count, 4);

    Frame half;
    drawFlare(s, 100.5f, 100.0f, half.data(), 320);
    // qx = 7/16: the texel moves half a pixel to the right.
    EXPECT_EQ(half.at(100, 100), 98u);   // round(225 * 7/16)
    EXPECT_EQ(half.at(101, 100), 127u);  // round(225 - 225 * 7/16)
}

TEST(DrawFlare, DrawsRowLengthMinusTwoAndReadsStayInside) {
    // Every texel lit: the drawn block shows exactly which pixels are written.
    const Sprite s = solid(13, 13, 0x101010);
    struct Case { float x, y; int left, top, right, bottom; };
    const Case cases[] = {
        {160.0f, 120.0f, 156, 115, 166, 126},  // left = 160 + 2 - 6, top = 120 + 1 - 6
        {160.7f, 120.2f, 156, 115, 166, 126},  // same cell, other weights
        {-3.0f, 120.0f, 0, 115, 3, 126},       // left = -7: row length 6, 4 pixels
        {316.0f, 120.0f, 312, 115, 317, 126},  // right clipped
        {160.0f, 26.0f, 156, 30, 166, 32},     // top clipped: 34 - 30 - 1 rows
        {160.0f, 207.0f, 156, 202, 166, 208},  // bottom clipped
    };
    for (const Case& c : cases) {
        Frame f;
        drawFlare(s, c.x, c.y, f.data(), 320);
        const Frame::Box b = f.changed();
        EXPECT_EQ(b.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(b.right, c.right) << c.x << "," << c.y;
        EXPECT_EQ(b.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(b.bottom, c.bottom) << c.x << "," << c.y;
        EXPECT_EQ(b.count, (c.right - c.left + 1) * (c.bottom - c.top + 1));
    }
    Frame f;
    drawFlare(s, 160.0f, 23.0f, f.data(), 320);  // one row left in the window: no row drawn
    drawFlare(s, -7.0f, 120.0f, f.data(), 320);   // row length 2: no pixel drawn
    drawFlare(s, std::numeric_limits<float>::quiet_NaN(), 120.0f, f.data(), 320);
    drawFlare(s, 1e20f, -1e20f, f.data(), 320);
    EXPECT_EQ(f.changed().count, 0);
}

TEST(DrawFlare, NegativePositionsUseTheFractionMagnitude) {
    const Sprite s = numbered(6, 6);
    // x = -0.25 weighs like 0.25 (qx = trunc(15 * 0.75) = 11), not like 0.75 (3).
    Frame neg;
    drawFlare(s, -0.25f, 100.0f, neg.data(), 320);
    // ix = floor(-0.25) = -1, left = -1 + 2 - 3 = -2: the first drawn column 0 reads
    // source columns 3 and 4 of rows 0 and 1; blue rounds to 5 with 11/16, 4 with 3/16.
    EXPECT_EQ(neg.at(0, 98), addSaturate(bilerpPixel(0x0004, 0x0104, 0x0005, 0x0105,
                                                     sixteenths(15), sixteenths(11)), 0));
}

TEST(DrawScaled, ScaleOneMatchesTheTexels) {
    const Sprite s = numbered(8, 6);
    Frame f;
    drawScaled(s, 100, 100, 1.0f, 1.0f, 0, f.data(), 320);
    // left = 96, top = 97; steps are 1.0, so every pixel is one texel.
    const Frame::Box b = f.changed();
    EXPECT_EQ(b.left, 96);
    EXPECT_EQ(b.right, 96 + 8 - 3);
    EXPECT_EQ(b.top, 97);
    EXPECT_EQ(b.bottom, 97 + 6 - 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(f.at(96 + x, 97 + y), addSaturate(Pixel(y * 256 + x + 1), 0));
}

TEST(DrawScaled, ReadsPastTheLastColumnAndRowYieldZero) {
    // At scale 4 (left = top = 92, steps 1/4 texel) the last pixel of a row,
    // k = 13, reads columns 3 and 4 with weight 4/16, and the last row, r = 14,
    // reads rows 3 and 4 with weight 8/16: column 4 and row 4 are past the sprite.
    const Sprite s = solid(4, 4, 0x0000C0);
    Frame f;
    drawScaled(s, 100, 100, 4.0f, 4.0f, 0, f.data(), 320);
    EXPECT_EQ(f.at(92 + 13, 100), 144u);  // 192 * 12/16
    EXPECT_EQ(f.at(92, 92 + 14), 96u);    // 192 * 8/16
    EXPECT_EQ(f.at(92 + 13, 92 + 14), 72u);
    EXPECT_EQ(f.at(92 + 14, 100), 0u);    // row length 16, 14 pixels drawn
    EXPECT_EQ(f.at(92, 92 + 15), 0u);
}

TEST(DrawScaled, HalfWidthReadsEveryOtherColumn) {
    // At half the width each pixel steps two texels and lands on a texel's
    // left edge, so it shows the column it lands on as the even columns alone
    // show it at full width: one pixel sees every column, the other every
    // second one. No texel is 0, so no pixel is skipped; rows mix at scale 2.
    constexpr int w = 40, h = 8;
    std::vector<Pixel> all(w * h), even(w / 2 * h);
    std::uint32_t seed = 99;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        all[i] = (seed >> 8) | 1u;
        if (i % 2 == 0) even[i / 2] = all[i];
    }
    Sprite wide, narrow;
    grab(wide, 0, 0, w, h, all.data(), w);
    grab(narrow, 0, 0, w / 2, h, even.data(), w / 2);
    Frame a, b;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        a.pixels[i] = b.pixels[i] = Pixel(i * 2654435761u) & 0xFFFFFFu;
    drawScaled(wide, 150, 100, 0.5f, 2.0f, 77, a.data(), 320);
    drawScaled(narrow, 150, 100, 1.0f, 2.0f, 77, b.data(), 320);
    EXPECT_TRUE(a.pixels == b.pixels);
    Frame background;
    for (std::size_t i = 0; i < background.pixels.size(); ++i)
        background.pixels[i] = Pixel(i * 2654435761u) & 0xFFFFFFu;
    EXPECT_FALSE(a.pixels == background.pixels);
}

TEST(DrawScaled, ClippingAndDegenerateScales) {
    const Sprite s = solid(10, 10, 0x202020);
    {
        Frame f;
        drawScaled(s, 100, 100, 0.0f, 1.0f, 0, f.data(), 320);
        drawScaled(s, 100, 100, 1.0f, -1.0f, 0, f.data(), 320);
        drawScaled(s, 100, 100, 0.1f, 1.0f, 0, f.data(), 320);  // one column wide
        EXPECT_EQ(f.changed().count, 0);
    }
    {
        // Top at 20 (scale 2): output starts at row 30 with v = 10 * stepY, source
        // row 5, and runs while row < bottomR - 1 = 39.
        const Sprite n = numbered(10, 10);
        Frame f;
        drawScaled(n, 100, 30, 2.0f, 2.0f, 0, f.data(), 320);
        const Frame::Box b = f.changed();
        EXPECT_EQ(b.top, 30);
        EXPECT_EQ(b.bottom, 38);
        EXPECT_EQ(f.at(90, 30), addSaturate(Pixel(5 * 256 + 1), 0));
    }
    {
        // Overhanging the right edge: the row length is one more than the overhang leaves.
        Frame f;
        drawScaled(s, 318, 100, 1.0f, 1.0f, 0, f.data(), 320);
        // left = 313, rightR = 323: row length trunc(10 - 3 + 1) = 8, 6 pixels drawn.
        const Frame::Box b = f.changed();
        EXPECT_EQ(b.left, 313);
        EXPECT_EQ(b.right, 318);
    }
    {
        Frame f;
        drawScaled(s, 1, 100, 1.0f, 1.0f, 0, f.data(), 320);
        // left = -4: starts at column 0 with source column 4, row length 6, 4 pixels.
        const Frame::Box b = f.changed();
        EXPECT_EQ(b.left, 0);
        EXPECT_EQ(b.right, 3);
    }
    {
        // Far too large and unusable scales: nothing lands outside rows 30 to
        // 209 nor beyond the frame (eight canary rows above and below it), and
        // a scale that is not a number draws nothing at all. (An infinite
        // height fills its columns of the band.)
        constexpr Pixel kCanary = 0xA5A5A5;
        constexpr float inf = std::numeric_limits<float>::infinity();
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        constexpr int kGuardRows = 8;
        const struct { float x, y; bool unusable; } scales[] = {
            {1e30f, 1e30f, false}, {1e30f, 1.0f, false}, {inf, 1.0f, false},
            {1.0f, inf, false},    {nan, 1.0f, true},    {1.0f, nan, true}};
        for (const auto& scale : scales) {
            std::vector<Pixel> padded(std::size_t(320) * (240 + 2 * kGuardRows), kCanary);
            drawScaled(s, 160, 120, scale.x, scale.y, 0, padded.data() + kGuardRows * 320, 320);
            int outside = 0, inside = 0;
            for (std::size_t i = 0; i < padded.size(); ++i) {
                if (padded[i] == kCanary) continue;
                const int row = int(i / 320) - kGuardRows;
                ++(row >= 30 && row < 210 ? inside : outside);
            }
            EXPECT_EQ(outside, 0) << "scale " << scale.x << " x " << scale.y;
            if (scale.unusable) {
                EXPECT_EQ(inside, 0) << "scale " << scale.x << " x " << scale.y;
            }
        }
    }
}

TEST(DrawScaled, FadeUsesTheLowEightBits) {
    const Sprite s = solid(6, 6, 0x404040);
    Frame a, b;
    drawScaled(s, 100, 100, 1.0f, 1.0f, 0x100 + 64, a.data(), 320);
    drawScaled(s, 100, 100, 1.0f, 1.0f, 64, b.data(), 320);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.at(98, 98), blendPixel(0x404040, 0, 64));
}

}  // namespace
