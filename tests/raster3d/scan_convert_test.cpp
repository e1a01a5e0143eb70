// Face acceptance, clipping and scan conversion, seen through the glow filler
// on a black frame (a square-on face adds one colour to every pixel it covers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "raster/pixel_ops.h"
#include "raster3d/raster_interface.h"
#include "raster3d/polygon_clip.h"
#include "raster3d/scan_convert.h"
#include "raster_fixture.h"

namespace {

ClippedPolygon clipTriangle(ClipStorage& storage, const Triangle& t) {
    storage.corners[0] = clipCorner(t.face.a);
    storage.corners[1] = clipCorner(t.face.b);
    storage.corners[2] = clipCorner(t.face.c);
    return clipPolygon(storage);
}

// Four corners on the ellipse about (cx, cy) with radii rx, ry at random
// angles, counter-clockwise on the screen: a convex quadrilateral.
void convexQuad(std::mt19937& rng, float cx, float cy, float rx, float ry, float (&p)[4][2]) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float angles[4];
    for (float& a : angles) a = 6.2831853f * unit(rng);
    std::sort(angles, angles + 4);
    for (int i = 0; i < 4; ++i) {
        // Decreasing angle runs counter-clockwise on the screen, y growing downwards.
        const double a = angles[3 - i];
        p[i][0] = float(cx + rx * std::cos(a));
        p[i][1] = float(cy + ry * std::sin(a));
    }
}

TEST(ScanConvert, RowsRunFromTheTopEdgeToJustAboveTheBottomOne) {
    TestFrame frame;
    Triangle t(10.0f, 40.0f, 10.0f, 50.0f, 20.0f, 50.0f);
    fillGlow(t.face, frame.target(), kSquareOn);
    for (int row = 0; row < kFrameHeight; ++row) {
        const RowSpan expected = row >= 41 && row <= 49 ? RowSpan{10, row - 31} : RowSpan{};
        EXPECT_EQ(rowSpan(frame, row), expected) << "row " << row;
    }
    EXPECT_EQ(frame.at(10, 41), kSquareOn);
}

TEST(ScanConvert, SingleRowEdgesStepByAQuarterOfTheirSlope) {
    Triangle t(100.0f, 50.5f, 110.0f, 51.3f, 200.0f, 50.5f);

    ClipStorage storage;
    RasterPolygon<0> poly;
    ASSERT_TRUE(preparePolygon(clipTriangle(storage, t), poly));
    EdgeWalker<0, false> left;
    left.vertex = poly.top;
    ASSERT_TRUE(nextEdge<true>(left, poly));
    EXPECT_EQ(left.rows, 1);
    EXPECT_EQ(left.x, 6655995);  // 101.5624, where the full slope would put 107

    TestFrame frame;
    fillGlow(t.face, frame.target(), kSquareOn);
    EXPECT_EQ(rowSpan(frame, 51), (RowSpan{102, 185}));
    EXPECT_EQ(drawnPixelCount(frame), 185 - 102 + 1);
}

TEST(ScanConvert, TopCutPutsNewVerticesAt29_85) {
    Triangle t(100.0f, 10.0f, 60.0f, 50.0f, 140.0f, 50.0f);
    ClipStorage storage;
    const ClippedPolygon clipped = clipTriangle(storage, t);
    ASSERT_EQ(clipped.count, 4);
    const float expected[4][2] = {{80.0f, 29.85f}, {60.0f, 50.0f}, {140.0f, 50.0f}, {120.0f, 29.85f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(clipped.vertices[i]->x, expected[i][0]) << i;
        EXPECT_EQ(clipped.vertices[i]->y, expected[i][1]) << i;
    }
    EXPECT_EQ(clipped.vertices[0]->outcode, kOutAbove);
    EXPECT_EQ(clipped.vertices[3]->outcode, kOutAbove);

    TestFrame frame;
    fillGlow(t.face, frame.target(), kSquareOn);
    EXPECT_EQ(rowSpan(frame, 29), RowSpan{});
    EXPECT_EQ(rowSpan(frame, 30), (RowSpan{80, 120}));  // 80 to 119 with the cut at 30.0
    EXPECT_EQ(rowSpan(frame, 49), (RowSpan{61, 139}));
    EXPECT_EQ(rowSpan(frame, 50), RowSpan{});
}

TEST(ScanConvert, LeftCutKeepsTheWalkOrder) {
    Triangle t(-10.0f, 100.0f, 20.0f, 150.0f, 30.0f, 80.0f);
    ClipStorage storage;
    const ClippedPolygon clipped = clipTriangle(storage, t);
    ASSERT_EQ(clipped.count, 4);
    const float expected[4][2] = {{0.0f, 116.6667f}, {20.0f, 150.0f}, {30.0f, 80.0f}, {0.0f, 95.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(clipped.vertices[i]->x, expected[i][0]) << i;
        EXPECT_NEAR(clipped.vertices[i]->y, expected[i][1], 1e-4) << i;
    }
    // The cut vertices interpolate what travels with the corners.
    EXPECT_NEAR(clipped.vertices[0]->invDepth, 0.1f, 1e-7);
}

TEST(ScanConvert, CutsAgainstEveryEdgeAtOnce) {
    // Corners far beyond every edge; the clipped polygon is the whole band.
    Triangle t(-1000.0f, -1000.0f, -1000.0f, 5000.0f, 5000.0f, -1000.0f);
    TestFrame frame;
    fillGlow(t.face, frame.target(), kSquareOn);
    for (int row = 0; row < kFrameHeight; ++row) {
        const bool band = row >= kBandTop && row < kBandBottom;
        EXPECT_EQ(rowSpan(frame, row), (band ? RowSpan{0, 319} : RowSpan{})) << "row " << row;
    }
    EXPECT_EQ(drawnPixelCount(frame), kBandPixels);
    EXPECT_EQ(frame.at(319, 209), kSquareOn);
}

TEST(ScanConvert, FacesSharingAnEdgeCoverEachPixelOnce) {
    // A quadrilateral split along two different diagonals, plus a fan around
    // an inner point: added twice, a pixel would show a brighter colour.
    const float quad[4][2] = {{30.3f, 40.7f}, {25.1f, 180.2f}, {290.6f, 200.9f}, {270.2f, 35.4f}};
    const float centre[2] = {140.37f, 110.61f};
    TestFrame byDiagonal, byFan;
    const auto fill = [](TestFrame& f, const float* p, const float* q, const float* r) {
        Triangle t(p[0], p[1], q[0], q[1], r[0], r[1]);
        fillGlow(t.face, f.target(), kSquareOn);
    };
    fill(byDiagonal, quad[0], quad[1], quad[2]);
    fill(byDiagonal, quad[0], quad[2], quad[3]);
    for (int i = 0; i < 4; ++i) fill(byFan, quad[i], quad[(i + 1) % 4], centre);
    for (const TestFrame* f : {&byDiagonal, &byFan})
        for (Pixel p : f->pixels) ASSERT_TRUE(p == 0 || p == kSquareOn) << std::hex << p;
    EXPECT_EQ(byDiagonal.pixels, byFan.pixels);
    EXPECT_GT(drawnPixelCount(byFan), 35000);
}

TEST(ScanConvert, EitherDiagonalOfAQuadCoversItsPixelsOnce) {
    // Random convex quadrilaterals inside the window with sub-pixel corners:
    // split along either diagonal, no pixel is covered twice, and the two
    // splits agree exactly.
    std::mt19937 rng(0x5eed);
    int compared = 0;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int n = 0; n < 300; ++n) {
        const float cx = 20.0f + 280.0f * unit(rng), cy = 50.0f + 140.0f * unit(rng);
        const float rx = std::min({cx, 320.0f - cx, 1.0f + 150.0f * unit(rng)});
        const float ry = std::min({cy - 30.0f, 210.0f - cy, 1.0f + 90.0f * unit(rng)});
        float p[4][2];
        convexQuad(rng, cx, cy, rx, ry, p);
        TestFrame first, second;
        const auto fill = [&](TestFrame& f, int i, int j, int k) {
            Triangle t(p[i][0], p[i][1], p[j][0], p[j][1], p[k][0], p[k][1]);
            fillGlow(t.face, f.target(), kSquareOn);
        };
        fill(first, 0, 1, 2);
        fill(first, 0, 2, 3);
        fill(second, 1, 2, 3);
        fill(second, 1, 3, 0);
        for (Pixel q : first.pixels) ASSERT_TRUE(q == 0 || q == kSquareOn) << "quad " << n;
        for (Pixel q : second.pixels) ASSERT_TRUE(q == 0 || q == kSquareOn) << "quad " << n;
        // An edge within one row steps by a quarter slope, so its row differs
        // between a face that ends there and one that runs past: the splits
        // agree only when no side or diagonal is that short.
        bool singleRowEdge = false;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                singleRowEdge |= std::abs(fixCeil(toFixed(p[i][1])) - fixCeil(toFixed(p[j][1]))) == 1;
        if (!singleRowEdge) {
            ASSERT_EQ(first.pixels, second.pixels) << "quad " << n;
            ++compared;
        }
    }
    EXPECT_GT(compared, 200);
}

TEST(ScanConvert, SharedEdgesCrossingTheWindowEdgesLeaveNoGapAndNoOverlap) {
    // Random convex quadrilaterals around the window's edges and corners, cut
    // into a fan of four faces around an inner point: every spoke is an edge
    // two faces share, and many cross a window edge, so each face clips its
    // side of it. Their union is convex, so on every row it covers one run of
    // columns: a pixel left open between two faces breaks the run, a pixel
    // covered twice shows the colour added twice.
    std::mt19937 rng(0xc11f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float anchors[][2] = {{0.0f, 120.0f}, {320.0f, 120.0f}, {160.0f, 30.0f}, {160.0f, 210.0f},
                                {0.0f, 30.0f},  {320.0f, 210.0f}, {320.0f, 30.0f}, {0.0f, 210.0f}};
    int crossing = 0;
    for (int n = 0; n < 800; ++n) {
        const float* anchor = anchors[n % 8];
        const float cx = anchor[0] + 60.0f * (unit(rng) - 0.5f), cy = anchor[1] + 60.0f * (unit(rng) - 0.5f);
        const float rx = 5.0f + 120.0f * unit(rng), ry = 5.0f + 80.0f * unit(rng);
        float p[4][2];
        convexQuad(rng, cx, cy, rx, ry, p);
        // The fan's centre: a mix of the corners, so it lies inside the quad.
        float w[4], sum = 0.0f;
        for (float& x : w) sum += (x = 0.1f + unit(rng));
        float centre[2] = {0.0f, 0.0f};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 2; ++k) centre[k] += w[i] / sum * p[i][k];
        TestFrame frame;
        for (int i = 0; i < 4; ++i) {
            const float* a = p[i];
            const float* b = p[(i + 1) % 4];
            Triangle t(a[0], a[1], b[0], b[1], centre[0], centre[1]);
            crossing += (t.face.a.outcode | t.face.b.outcode | t.face.c.outcode) != 0;
            fillGlow(t.face, frame.target(), kSquareOn);
        }
        for (int row = 0; row < kFrameHeight; ++row) {
            const RowSpan span = rowSpan(frame, row);
            if (span.first < 0) continue;
            for (int x = span.first; x <= span.last; ++x)
                ASSERT_EQ(frame.at(x, row), kSquareOn) << "quad " << n << " row " << row << " column " << x;
        }
    }
    EXPECT_GT(crossing, 1000);  // most faces really were clipped
}

TEST(ScanConvert, UnclippedFacesSkipTheClipperWithTheSameResult) {
    // A face inside the window goes from its corners straight to the scan
    // converter; it must come out as the clipper's copies of them would,
    // the map coordinates and the refusals included.
    std::mt19937 rng(0xfa57);
    std::uniform_real_distribution<float> x(0.0f, 320.0f), y(29.0f, 211.0f), map(-300.0f, 300.0f);
    int prepared = 0;
    for (int n = 0; n < 2000; ++n) {
        RasterFace face{};
        for (RasterCorner* c : {&face.a, &face.b, &face.c}) {
            *c = screenCorner(x(rng), y(rng), 5.0f + float(n % 7));
            for (float& q : c->coords) q = map(rng);
            // Now and then an outcode that disagrees with the position.
            if (n % 50 == 0) c->outcode = 0;
        }
        if (face.a.outcode | face.b.outcode | face.c.outcode) continue;
        ClipStorage storage;
        storage.corners[0] = clipCorner(face.a);
        storage.corners[1] = clipCorner(face.b);
        storage.corners[2] = clipCorner(face.c);
        RasterPolygon<4> direct, clipped;
        const bool drawn = prepareFace(face, direct);
        ASSERT_EQ(drawn, preparePolygon(clipPolygon(storage), clipped)) << n;
        if (!drawn) continue;
        ++prepared;
        ASSERT_EQ(direct.count, clipped.count);
        ASSERT_EQ(direct.top, clipped.top);
        ASSERT_EQ(direct.bottom, clipped.bottom);
        for (int i = 0; i < direct.count; ++i) {
            const RasterVertex<4>& p = direct.vertices[i];
            const RasterVertex<4>& q = clipped.vertices[i];
            ASSERT_EQ(p.fixX, q.fixX);
            ASSERT_EQ(p.fixY, q.fixY);
            ASSERT_EQ(p.invDepth, q.invDepth);
            for (int k = 0; k < 4; ++k) ASSERT_EQ(p.coords[k], q.coords[k]);
        }
    }
    EXPECT_GT(prepared, 1000);
}

TEST(ScanConvert, WrappedSingleRowSlopeStaysInsideTheWindow) {
    // A sliver whose right edge falls 284 columns within one row: the quarter
    // step's product wraps and puts the edge at column 336.7, which would run
    // the span 17 pixels into the next row.
    Triangle t(320.0f, 49.99946201682491f, 0.0f, 49.9999f, 35.63593924060541f, 50.00154451720003f);
    ClipStorage storage;
    RasterPolygon<0> poly;
    ASSERT_TRUE(preparePolygon(clipTriangle(storage, t), poly));
    EdgeWalker<0, false> right;
    right.vertex = poly.top;
    ASSERT_TRUE(nextEdge<false>(right, poly));
    EXPECT_GT(right.x, 336 * 65536);

    TestFrame frame;
    fillGlow(t.face, frame.target(), kSquareOn);
    EXPECT_EQ(rowSpan(frame, 50), (RowSpan{1, 319}));
    EXPECT_EQ(rowSpan(frame, 51), RowSpan{});
}

TEST(ScanConvert, UnusableFacesDrawNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Triangle t;
    };
    Case cases[] = {
        {"clockwise", Triangle(10.0f, 40.0f, 20.0f, 50.0f, 10.0f, 50.0f)},
        {"collinear", Triangle(10.0f, 40.0f, 20.0f, 50.0f, 30.0f, 60.0f)},
        {"all corners above row 30", Triangle(10.0f, 5.0f, 10.0f, 25.0f, 200.0f, 29.0f)},
        {"all corners right of the window", Triangle(330.0f, 40.0f, 330.0f, 90.0f, 400.0f, 90.0f)},
        {"one fixY after rounding", Triangle(10.0f, 40.0f, 20.0f, std::nextafter(40.0f, 41.0f), 30.0f, 40.0f)},
        {"corner at depth 1.9", Triangle(screenCorner(10, 40), screenCorner(10, 150, 1.9f), screenCorner(200, 150))},
        {"corner at view.z = 0", Triangle(screenCorner(10, 40), screenCorner(inf, -inf, 0.0f), screenCorner(200, 150))},
        {"NaN depth", Triangle(screenCorner(10, 40), screenCorner(10, 150, nan), screenCorner(200, 150))},
        {"NaN position", Triangle(screenCorner(10, 40), screenCorner(nan, 150), screenCorner(200, 150))},
        {"infinite position at depth", Triangle(screenCorner(10, 40), screenCorner(10, inf), screenCorner(200, 150))},
    };
    static const auto blank = std::make_unique<Texture256>();
    for (Case& c : cases) {
        TestFrame frame;
        fillGlow(c.t.face, frame.target(), kSquareOn);
        fillSolid(c.t.face, frame.target(), kSolidLit);
        fillLightMapped(c.t.face, frame.target(), *blank);
        fillTexturedEnv(c.t.face, frame.target(), *blank, *blank);
        EXPECT_EQ(drawnPixelCount(frame), 0) << c.what;
    }
    // Sanity: the same corners in counter-clockwise order do draw.
    TestFrame frame;
    Triangle front(10.0f, 40.0f, 10.0f, 50.0f, 20.0f, 50.0f);
    fillGlow(front.face, frame.target(), kSquareOn);
    EXPECT_GT(drawnPixelCount(frame), 0);
}

}  // namespace
