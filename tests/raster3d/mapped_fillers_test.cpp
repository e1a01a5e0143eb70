// The light-mapped and textured-environment fillers: affine stepping of the
// corners' coordinates with wrap-around, and their depth rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "raster/pixel_ops.h"
#include "raster3d/raster_interface.h"
#include "raster3d/span_loops.h"
#include "raster_fixture.h"

namespace {

// Texel (row, column) = 0x00RR00CC with even red, so addSaturate onto black keeps it.
std::unique_ptr<Texture256> addressMap() {
    auto map = std::make_unique<Texture256>();
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) map->texels[r * 256 + c] = Pixel((r & 0x7F) << 17 | c);
    return map;
}

int texelColumn(Pixel p) { return int(p & 0xFF); }
int texelRow(Pixel p) { return int(p >> 17 & 0x7F); }

const auto blank = std::make_unique<Texture256>();

Triangle frontTriangle() { return Triangle(10.0f, 40.0f, 10.0f, 104.0f, 74.0f, 104.0f); }

TEST(MappedFillers, OneCoordinatePairShowsOneTexel) {
    // The pair a normal facing the viewer gives: the map's centre on every pixel.
    const auto map = addressMap();
    TestFrame lit, textured;
    Triangle t = frontTriangle();
    t.setCoords(0, 128.0f, 128.0f);
    fillLightMapped(t.face, lit.target(), *map);
    t.setCoords(0, 0.0f, 0.0f);
    t.setCoords(2, 128.0f, 128.0f);
    fillTexturedEnv(t.face, textured.target(), *blank, *map);
    const Pixel centre = map->texels[128 * 256 + 128];
    int drawn = 0;
    for (const TestFrame* f : {&lit, &textured})
        for (Pixel p : f->pixels) {
            if (p == 0) continue;
            ASSERT_EQ(p, centre);
            ++drawn;
        }
    EXPECT_EQ(drawn, 2 * drawnPixelCount(lit));
    EXPECT_GT(drawn, 1000);
}

TEST(MappedFillers, RunningCoordinatesWrapAroundTheMap) {
    const auto map = addressMap();
    struct Case {
        float u, v;
        int column, row;
    };
    const Case cases[] = {{300.0f, 0.0f, 44, 0}, {-0.5f, 0.0f, 255, 0}, {0.0f, 127.0f + 256.0f, 0, 127},
                          {-256.5f, -129.0f, 255, 127}};
    for (const Case& c : cases) {
        TestFrame frame;
        Triangle t = frontTriangle();
        t.setCoords(0, c.u, c.v);
        fillTexturedEnv(t.face, frame.target(), *map, *blank);
        EXPECT_EQ(texelColumn(frame.at(12, 100)), c.column) << c.u;
        EXPECT_EQ(texelRow(frame.at(12, 100)), c.row) << c.v;
    }
}

TEST(MappedFillers, CoordinatesStepAffinelyAcrossTheFace) {
    // u and v equal to the screen position: every pixel reads the texel of its
    // own column and row, which takes the left edge's prestep and the span's
    // prestep both to be right.
    const auto map = addressMap();
    for (bool lightMapped : {false, true}) {
        TestFrame frame;
        Triangle t(20.25f, 35.5f, 15.75f, 150.25f, 140.5f, 120.75f);
        for (RasterCorner* c : {&t.face.a, &t.face.b, &t.face.c}) c->coords[0] = c->x, c->coords[1] = c->y;
        if (lightMapped) fillLightMapped(t.face, frame.target(), *map);
        else fillTexturedEnv(t.face, frame.target(), *map, *blank);
        int drawn = 0;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                const Pixel p = frame.at(x, y);
                if (p == 0) continue;
                ++drawn;
                ASSERT_EQ(texelColumn(p), x) << x << "," << y << " " << lightMapped;
                ASSERT_EQ(texelRow(p), y & 0x7F) << x << "," << y << " " << lightMapped;
            }
        EXPECT_GT(drawn, 5000);
    }
}

// A packed pair stepped a thousand times reads the texels the two 32-bit
// coordinates would, whichever way each runs and however often v wraps.
TEST(MapCoordinatePairs, StepAsTwoSeparateCoordinates) {
    struct Case {
        std::uint32_t u, v, du, dv;
    };
    const Case cases[] = {{0u, 0u, 0x00010000u, 0x00010000u},
                          {0xFFFD8000u, 0x00FF4000u, 0x00014000u, 0xFFFF3000u},
                          {0x12345678u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu},
                          {0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0x7FFFFFFFu}};
    for (const Case& c : cases) {
        std::uint64_t pair = packCoords(c.u, c.v);
        const std::uint64_t step = packCoords(c.du, c.dv);
        std::uint32_t u = c.u, v = c.v;
        for (int i = 0; i < 1000; ++i, pair += step, u += c.du, v += c.dv)
            ASSERT_EQ(pairTexelIndex(pair), (v >> 16 & 0xFFu) * 256 + (u >> 16 & 0xFFu)) << c.u << " step " << i;
    }
}

// The light-mapped loop in both forms, the fast one in groups of four: for
// every length, the pixels of a one-pixel-at-a-time walk, with coordinates
// wrapping around the map and the depth test failing on some pixels.
TEST(FillLightMapped, EverySpanLengthWalksAsOnePixelAtATime) {
    const auto map = addressMap();
    const std::uint32_t u0 = 0xFFFD8000u, v0 = 0x00FF4000u, du = 0x00014000u, dv = 0xFFFF3000u;
    const MapCursor uv{packCoords(u0, v0), packCoords(du, dv)};
    constexpr float kStart = 0.25f, kStep = 0.0078125f;
    for (const auto lightMappedSpan : {&::lightMappedSpan<Loops::plain>, &::lightMappedSpan<Loops::lanes>})
    for (int n = 1; n <= 13; ++n) {
        Pixel row[20], expected[20];
        float depth[20];
        for (int i = 0; i < 20; ++i) {
            row[i] = expected[i] = 0x010101u * std::uint32_t(i + 1);
            depth[i] = i % 3 == 1 ? 1.0f : 0.25f + 0.005f * float(i);
        }
        std::uint32_t u = u0, v = v0;
        float z = kStart;
        for (int i = 3; i < 3 + n; ++i, z += kStep, u += du, v += dv)
            if (z > depth[i]) expected[i] = addSaturate(expected[i], map->texels[(v >> 16 & 0xFFu) * 256 + (u >> 16 & 0xFFu)]);
        lightMappedSpan(row + 3, depth + 3, n, kStart, kStep, uv, map->texels);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(row[i], expected[i]) << "length " << n << " pixel " << i;
    }
}

TEST(FillLightMapped, AddsBehindTheDepthBufferWithoutWritingIt) {
    auto map = std::make_unique<Texture256>();
    for (Pixel& p : map->texels) p = 0x000010u;
    TestFrame frame;
    frame.bias = 5.0f;
    Triangle wall(10.0f, 40.0f, 10.0f, 104.0f, 74.0f, 104.0f);
    wall.setDepth(4.0f);  // nearer than the light-mapped faces
    Triangle far(50.0f, 40.0f, 10.0f, 104.0f, 150.0f, 104.0f);
    far.setDepth(10.0f);
    fillSolid(wall.face, frame.target(), kSolidLit);
    const Pixel wallColour = frame.at(20, 100);
    fillLightMapped(far.face, frame.target(), *map);
    fillLightMapped(far.face, frame.target(), *map);
    EXPECT_EQ(frame.at(20, 100), wallColour);      // behind the wall: unchanged
    EXPECT_EQ(frame.at(100, 100), 0x000020u);      // both faces added
    EXPECT_EQ(frame.depthAt(100, 100), 0.0f);      // and no depth written
    EXPECT_FLOAT_EQ(frame.depthAt(20, 100), 5.25f);
}

TEST(FillTexturedEnv, PaintsTheTexelSumWhateverWasThere) {
    auto texture = std::make_unique<Texture256>();
    auto env = std::make_unique<Texture256>();
    for (Pixel& p : texture->texels) p = 0x204060u;
    for (Pixel& p : env->texels) p = 0xF0F0F0u;
    TestFrame black, grey;
    for (Pixel& p : grey.pixels) p = 0x808080u;
    for (TestFrame* f : {&black, &grey}) {
        Triangle t = frontTriangle();
        fillTexturedEnv(t.face, f->target(), *texture, *env);
        EXPECT_EQ(f->at(12, 100), addSaturate(0xF0F0F0u, 0x204060u));
        EXPECT_FLOAT_EQ(f->depthAt(12, 100), 0.1f);
    }
    // A nearer surface already in the buffer keeps its pixel.
    Triangle t = frontTriangle();
    black.at(12, 100) = 0x111111u;
    black.depthAt(12, 100) = 0.2f;
    fillTexturedEnv(t.face, black.target(), *texture, *env);
    EXPECT_EQ(black.at(12, 100), 0x111111u);
    EXPECT_EQ(black.depthAt(12, 100), 0.2f);
}

}  // namespace

namespace {

TEST(Fillers, PixelsAndDepthFollowTheTargetsPitch) {
    // Overlapping faces of every filler at several depths, on the 320-wide
    // frame and on a surface and depth buffer whose rows lie 13 apart: the
    // same pixels and depths row by row, and the gaps untouched.
    constexpr int kWide = kFrameWidth + 13;
    const auto map = addressMap();
    TestFrame frame;
    std::vector<Pixel> widePixels(std::size_t(kWide) * kFrameHeight, 0u);
    std::vector<float> wideDepth(widePixels.size(), 0.0f);
    const RenderTarget wide{widePixels.data(), wideDepth.data(), kWide, 0.0f};
    for (int i = 0; i < 12; ++i) {
        Triangle t(10.0f + 20 * i, 20.0f + 5 * i, 0.5f + 15 * i, 215.0f - 3 * i, 150.0f + 14 * i, 120.0f + 7 * i);
        t.setDepth(4.0f + float((i * 7) % 5));
        t.setCoords(0, 3.0f * i, 11.0f * i);
        t.setCoords(2, 200.0f - i, 5.0f * i);
        for (const RenderTarget& target : {frame.target(), wide}) {
            switch (i % 4) {
                case 0: fillGlow(t.face, target, 0x010203u); break;
                case 1: fillSolid(t.face, target, 0x102030u); break;
                case 2: fillLightMapped(t.face, target, *map); break;
                default: fillTexturedEnv(t.face, target, *map, *map); break;
            }
        }
    }
    for (int row = 0; row < kFrameHeight; ++row)
        for (int column = 0; column < kWide; ++column) {
            const std::size_t at = std::size_t(row) * kWide + column;
            const bool inside = column < kFrameWidth;
            ASSERT_EQ(widePixels[at], inside ? frame.at(column, row) : 0u) << column << ", " << row;
            ASSERT_EQ(wideDepth[at], inside ? frame.depthAt(column, row) : 0.0f) << column << ", " << row;
        }
    EXPECT_GT(drawnPixelCount(frame), 20000);
}

}  // namespace
