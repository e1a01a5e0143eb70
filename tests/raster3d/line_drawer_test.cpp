// The antialiased line drawer: the exact pixels and ramp entries it plots,
// its clipping, and the lines it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "line_reference.h"
#include "raster3d/line_ramp.h"
#include "raster3d/raster_interface.h"
#include "raster_fixture.h"

namespace {

// Every pixel the line touched on a black frame, as (column, row, entry).
std::vector<Plot> plots(float x0, float y0, float x1, float y1) {
    TestFrame frame;
    const std::vector<Pixel> ramp = recordingRamp();
    drawAntialiasedLine(frame.target(), x0, y0, x1, y1, ramp.data());
    std::vector<Plot> out;
    for (int row = 0; row < kFrameHeight; ++row)
        for (int column = 0; column < kFrameWidth; ++column)
            if (Pixel p = frame.at(column, row)) out.push_back({column, row, int(p) - 1});
    return out;
}

std::vector<Plot> sorted(std::vector<Plot> v) {
    std::sort(v.begin(), v.end());
    return v;
}

bool contains(const std::vector<Plot>& v, const Plot& p) { return std::find(v.begin(), v.end(), p) != v.end(); }

TEST(LineDrawer, XMajorLinePlotsItsPairs) {
    const std::vector<Plot> expected = sorted({
        {10, 50, 31}, {10, 51, 0},  {20, 55, 31}, {20, 56, 0},  {11, 50, 31}, {11, 51, 32},
        {12, 51, 63}, {12, 52, 0},  {13, 51, 31}, {13, 52, 32}, {14, 52, 63}, {14, 53, 0},
        {15, 52, 31}, {15, 53, 32}, {16, 53, 63}, {16, 54, 0},  {17, 53, 31}, {17, 54, 32},
        {18, 54, 63}, {18, 55, 0},  {19, 54, 31}, {19, 55, 32},
    });
    EXPECT_EQ(sorted(plots(10.0f, 50.0f, 20.0f, 55.0f)), expected);
    EXPECT_EQ(sorted(plots(20.0f, 55.0f, 10.0f, 50.0f)), expected);
}

TEST(LineDrawer, YMajorLinePairsLieSideBySide) {
    for (bool reversed : {false, true}) {
        const std::vector<Plot> p = reversed ? plots(12.0f, 60.0f, 10.0f, 50.0f) : plots(10.0f, 50.0f, 12.0f, 60.0f);
        for (const Plot& q : {Plot{10, 50, 31}, Plot{11, 50, 0}, Plot{12, 60, 31}, Plot{13, 60, 0},
                              Plot{10, 51, 51}, Plot{11, 51, 12}})
            EXPECT_TRUE(contains(p, q)) << q.column << "," << q.row << " " << reversed;
        EXPECT_EQ(p.size(), 22u) << reversed;  // a pair on each of rows 50 to 60
    }
}

TEST(LineDrawer, EqualSlopesAreYMajor) {
    const std::vector<Plot> p = plots(10.0f, 50.0f, 20.0f, 60.0f);
    EXPECT_TRUE(contains(p, {10, 50, 31}));
    EXPECT_TRUE(contains(p, {11, 50, 0}));  // the pair's second pixel one column to the right
}

TEST(LineDrawer, ExtentsAndSlopeAreNotRoundedToFloats) {
    // From just below x = 10 to (26, 66): dx = 16 + 2^-20 exceeds dy = 16,
    // though the two round to the same float, so the line is x-major. The slope
    // 16 / (16 + 2^-20) steps by 1.0, a plain diagonal.
    const float justBelowTen = std::nextafter(10.0f, 0.0f);
    std::vector<Plot> expected = {{10, 50, 31}, {10, 51, 0}, {26, 66, 31}, {26, 67, 0}};
    for (int c = 11; c <= 25; ++c) {
        expected.push_back({c, c + 40, 63});
        expected.push_back({c, c + 41, 0});
    }
    EXPECT_EQ(sorted(plots(justBelowTen, 50.0f, 26.0f, 66.0f)), sorted(expected));

    // (10, 40) to (35.6875, 59.4375): 65536 * 311 / 411 = 49590.5012 steps the
    // row by 49591 per column (the float slope would give 49590). Column 31 is
    // 21 steps on: fraction 58371, top six bits 57.
    const std::vector<Plot> p = plots(10.0f, 40.0f, 35.6875f, 59.4375f);
    EXPECT_TRUE(contains(p, {31, 55, 6}));
    EXPECT_TRUE(contains(p, {31, 56, 57}));
}

TEST(LineDrawer, ClippedAtTheLeftEdge) {
    const std::vector<Plot> p = plots(-10.0f, 100.0f, 10.0f, 110.0f);
    EXPECT_TRUE(contains(p, {0, 105, 31}));
    EXPECT_TRUE(contains(p, {0, 106, 0}));
    for (const Plot& q : p) EXPECT_GE(q.row, 105);
}

TEST(LineDrawer, PixelsOffTheSurfaceAreDroppedNotWrapped) {
    // A steep line ending on the right edge: its last pair lies at columns 320
    // and 321, and every row's second pixel near the end at column 320, which
    // would be the next row's first pixel.
    const std::vector<Plot> right = plots(318.0f, 100.0f, 320.0f, 110.0f);
    for (const Plot& q : right) EXPECT_GE(q.column, 318) << q.column << "," << q.row;
    EXPECT_TRUE(contains(right, {319, 109, 12}));
    EXPECT_EQ(right.size(), 16u);
    // Starting on the left edge, the first pair's column is rounded to -1:
    // the last pixel of the row above in a flat frame.
    const std::vector<Plot> left = plots(0.0f, 100.4f, 5.0f, 150.0f);
    for (const Plot& q : left) EXPECT_LT(q.column, 10) << q.column << "," << q.row;
    EXPECT_TRUE(contains(left, {0, 100, 6}));  // the pair's second pixel
    // A line ending on the bottom edge still gets its pair's row 211, inside the surface.
    EXPECT_TRUE(contains(plots(100.0f, 200.0f, 120.0f, 210.0f), {120, 211, 0}));
    // Passing beyond a corner, the one-pass clip leaves the line far right of
    // the window, on row 30.
    EXPECT_TRUE(plots(-2000.0f, 20.0f, 2000.0f, 31.0f).empty());
}

// Draws one line into each frame, cleared or set to the background, the two
// ways given, and compares.
template <class DrawA, class DrawB>
::testing::AssertionResult drawTheSame(TestFrame& a, TestFrame& b, DrawA drawA, DrawB drawB,
                                       const std::vector<Pixel>* background = nullptr) {
    if (background) {
        a.pixels = *background;
        b.pixels = *background;
    } else {
        std::fill(a.pixels.begin(), a.pixels.end(), 0u);
        std::fill(b.pixels.begin(), b.pixels.end(), 0u);
    }
    drawA(a.target());
    drawB(b.target());
    if (a.pixels == b.pixels) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the two drawings differ";
}

TEST(LineDrawer, BothEndpointOrdersDrawTheSame) {
    // Random lines in and around the window, clipped or not, steep or shallow.
    std::mt19937 rng(0x11ae);
    std::uniform_real_distribution<float> x(-200.0f, 520.0f), y(-100.0f, 340.0f);
    const std::vector<Pixel> ramp = recordingRamp();
    TestFrame forward, backward;
    for (int n = 0; n < 2000; ++n) {
        const float x0 = x(rng), y0 = y(rng), x1 = x(rng), y1 = y(rng);
        ASSERT_TRUE(drawTheSame(
            forward, backward, [&](const RenderTarget& t) { drawAntialiasedLine(t, x0, y0, x1, y1, ramp.data()); },
            [&](const RenderTarget& t) { drawAntialiasedLine(t, x1, y1, x0, y0, ramp.data()); }))
            << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }
}

TEST(LineDrawer, AListDrawsWhatItsLinesDrawOneByOne) {
    // Lists that the drawer draws one line late: lines inside the window,
    // lines reaching outside it, lines it refuses, and two ramps taking
    // turns; over a bright background where the order of the additions
    // shows through saturation. Each list is short enough to check a fresh
    // frame for every one.
    std::mt19937 rng(0x7a1e);
    std::uniform_real_distribution<float> x(-20.0f, 340.0f), y(20.0f, 220.0f), near(-9.0f, 9.0f);
    std::vector<Pixel> background(kFramePixels), rampA(64), rampB(64);
    for (Pixel& p : background) p = Pixel(rng()) & 0xFFFFFFu;
    for (Pixel& p : rampA) p = Pixel(rng()) & 0x7F7F7Fu;
    for (Pixel& p : rampB) p = Pixel(rng()) & 0x3F3F3Fu;
    const LineRamp lineA = lineRampOf(rampA.data()), lineB = lineRampOf(rampB.data());
    TestFrame list, oneByOne;
    for (int n = 0; n < 400; ++n) {
        std::vector<RampedLine> lines;
        for (int k = 0; k < 24; ++k) {
            // Ends near each other, so that neighbouring lines overlap.
            const float x0 = 60.0f + float(k) * 9.0f + near(rng), y0 = 120.0f + near(rng);
            const int kind = int(rng() % 6);
            const float x1 = kind == 0 ? x(rng) : kind == 1 ? x0 : x0 + near(rng);
            const float y1 = kind == 0 ? y(rng) : y0 + near(rng);
            lines.push_back({x0, y0, x1, y1, rng() % 2 ? &lineA : &lineB});
        }
        ASSERT_TRUE(drawTheSame(
            list, oneByOne, [&](const RenderTarget& t) { drawAntialiasedLines(t, lines.data(), int(lines.size())); },
            [&](const RenderTarget& t) {
                for (const RampedLine& l : lines) drawAntialiasedLine(t, l.x0, l.y0, l.x1, l.y1, *l.ramp);
            },
            &background))
            << "list " << n;
    }
}

TEST(LineDrawer, UntestedStretchDrawsWhatThePixelByPixelTestDraws) {
    // Lines across, along and just outside every edge of the surface, where
    // the interior's ends decide whether its pixels are tested.
    std::mt19937 rng(0x51e7);
    std::uniform_real_distribution<float> x(-400.0f, 720.0f), y(-300.0f, 540.0f), edge(-3.0f, 3.0f);
    const float edgesX[] = {0.0f, 319.0f, 320.0f}, edgesY[] = {0.0f, 29.0f, 30.0f, 209.0f, 210.0f, 239.0f};
    const std::vector<Pixel> ramp = recordingRamp();
    TestFrame fast, checked;
    for (int n = 0; n < 20000; ++n) {
        float x0 = x(rng), y0 = y(rng), x1 = x(rng), y1 = y(rng);
        const int pick = n / 3;
        if (n % 3 == 1) y0 = edgesY[pick % 6] + edge(rng), y1 = edgesY[pick / 6 % 6] + edge(rng);
        if (n % 3 == 2) x0 = edgesX[pick % 3] + edge(rng), x1 = edgesX[pick / 3 % 3] + edge(rng);
        ASSERT_TRUE(drawTheSame(
            fast, checked, [&](const RenderTarget& t) { drawAntialiasedLine(t, x0, y0, x1, y1, ramp.data()); },
            [&](const RenderTarget& t) { drawLineReference(t, x0, y0, x1, y1, ramp.data()); }))
            << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }
}

TEST(LineDrawer, LinesWithinTheWindowDrawWhatThePixelByPixelTestDraws) {
    // Lines with both ends inside the window, the wire meshes' common case,
    // whose interiors are mostly untested. Every pair of points from a grid of hard positions (the window's edges and
    // corners, exact halves and the values either side of them, the last
    // column and row), random lines long and short, and steep lines hugging
    // the left and right edges whose rounded steps carry them over the edge
    // before their end; all over a bright background so that saturation
    // shows too.
    const float hx[] = {-0.0f, 0.0f, 0.25f, 0.5f, std::nextafter(0.5f, 1.0f), 1.0f, 1.5f, 159.5f, 318.5f,
                        319.0f, 319.5f, std::nextafter(320.0f, 0.0f), 320.0f};
    const float hy[] = {30.0f, std::nextafter(30.5f, 0.0f), 30.5f, 31.0f, 120.5f,
                        208.5f, 209.0f, 209.5f, std::nextafter(210.0f, 0.0f), 210.0f};
    struct Point {
        float x, y;
    };
    std::vector<Point> hard;
    for (float x : hx)
        for (float y : hy) hard.push_back({x, y});
    std::vector<std::pair<Point, Point>> lines;
    for (const Point& a : hard)
        for (const Point& b : hard) lines.push_back({a, b});
    std::mt19937 rng(0x3a11);
    std::uniform_real_distribution<float> x(0.0f, 320.0f), y(30.0f, 210.0f), near(-12.0f, 12.0f);
    for (int n = 0; n < 20000; ++n) {
        const Point a{x(rng), y(rng)};
        Point b{x(rng), y(rng)};
        if (n % 2) b = {std::clamp(a.x + near(rng), 0.0f, 320.0f), std::clamp(a.y + near(rng), 30.0f, 210.0f)};
        lines.push_back({a, b});
    }
    std::uniform_real_distribution<float> hair(0.0f, 0.01f);
    for (int n = 0; n < 4000; ++n) {
        const float edge = n % 2 ? 320.0f : 0.0f, inwards = n % 2 ? -1.0f : 1.0f;
        lines.push_back({{edge + inwards * hair(rng), y(rng)}, {edge, y(rng)}});
    }
    std::vector<Pixel> background(kFramePixels), ramp(64);
    for (Pixel& p : background) p = Pixel(rng()) & 0xFFFFFFu;
    for (Pixel& p : ramp) p = Pixel(rng()) & 0x7F7F7Fu;
    TestFrame fast, checked;
    for (const auto& [a, b] : lines) {
        ASSERT_TRUE(drawTheSame(
            fast, checked, [&](const RenderTarget& t) { drawAntialiasedLine(t, a.x, a.y, b.x, b.y, ramp.data()); },
            [&](const RenderTarget& t) { drawLineReference(t, a.x, a.y, b.x, b.y, ramp.data()); },
            &background))
            << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
    }
}

TEST(LineDrawer, RowsFollowTheTargetsPitch) {
    // The same lines on a surface whose rows lie 13 pixels further apart:
    // every row holds what the 320-wide frame holds, and the gaps stay black.
    constexpr int kWide = kFrameWidth + 13;
    std::mt19937 rng(0x9177);
    std::uniform_real_distribution<float> x(-40.0f, 360.0f), y(0.0f, 240.0f);
    const std::vector<Pixel> ramp = recordingRamp();
    TestFrame frame;
    std::vector<Pixel> wide(std::size_t(kWide) * kFrameHeight, 0u);
    for (int n = 0; n < 300; ++n) {
        const float x0 = x(rng), y0 = y(rng), x1 = x(rng), y1 = y(rng);
        drawAntialiasedLine(frame.target(), x0, y0, x1, y1, ramp.data());
        drawAntialiasedLine({wide.data(), nullptr, kWide, 0.0f}, x0, y0, x1, y1, ramp.data());
    }
    for (int row = 0; row < kFrameHeight; ++row)
        for (int column = 0; column < kWide; ++column)
            ASSERT_EQ(wide[std::size_t(row) * kWide + column], column < kFrameWidth ? frame.at(column, row) : 0u)
                << column << ", " << row;
    EXPECT_GT(drawnPixelCount(frame), 5000);
}

TEST(LineDrawer, RefusedLinesDrawNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"vertical", 5.0f, 40.0f, 5.0f, 90.0f},
        {"horizontal", 5.0f, 40.0f, 90.0f, 40.0f},
        {"under a pixel", 100.0f, 100.0f, 100.5f, 100.4f},
        {"clipped under a pixel", -10.0f, 100.0f, 0.5f, 100.5f},
        {"both left", -5.0f, 40.0f, -1.0f, 90.0f},
        {"both right", 321.0f, 40.0f, 400.0f, 90.0f},
        {"both above", 10.0f, 0.0f, 100.0f, 29.9f},
        {"both below", 10.0f, 210.5f, 100.0f, 300.0f},
        {"infinite end", 10.0f, 40.0f, inf, 90.0f},
        {"NaN end", 10.0f, 40.0f, 100.0f, nan},
        {"ends at infinity", -inf, -inf, inf, inf},
    };
    for (const Case& c : cases) EXPECT_TRUE(plots(c.x0, c.y0, c.x1, c.y1).empty()) << c.what;
}

}  // namespace
