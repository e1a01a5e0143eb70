// The light-mapped and textured-environment fillers: coordinates from the
// normals, affine stepping with wrap-around, and their depth rules.
#include <gtest/gtest.h>

#include <memory>

#include "raster/pixel_ops.h"
#include "raster3d/fillers.h"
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

void setCoords(Triangle& t, float u, float v) {
    for (Vertex* c : {&t.a, &t.b, &t.c}) c->u = u, c->v = v;
}

TEST(MappedFillers, NormalsFacingTheViewerReadTheCentreTexel) {
    const auto map = addressMap();
    for (float z : {1.0f, -1.0f}) {
        TestFrame lit, textured;
        Triangle t = frontTriangle();
        for (Vertex* c : {&t.a, &t.b, &t.c}) c->viewNormal = {0.0f, 0.0f, z};
        fillLightMapped(t.face, lit.pixels.data(), kFrameWidth, *map);
        EXPECT_EQ(t.a.u, 128.0f);
        EXPECT_EQ(t.c.v, 128.0f);
        setCoords(t, 0.0f, 0.0f);
        fillTexturedEnv(t.face, textured.pixels.data(), kFrameWidth, *blank, *map);
        EXPECT_EQ(t.b.s, 128.0f);
        EXPECT_EQ(t.b.t, 128.0f);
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
}

TEST(MappedFillers, ExtremeNormalsReachTheMapEdges) {
    Triangle t = frontTriangle();
    t.a.viewNormal = {1.0f, 0.0f, 0.0f};
    t.b.viewNormal = {-1.0f, 0.0f, 0.0f};
    t.c.viewNormal = {0.0f, -1.0f, 0.0f};
    TestFrame frame;
    fillLightMapped(t.face, frame.pixels.data(), kFrameWidth, *blank);
    EXPECT_EQ(t.a.u, 255.0f);
    EXPECT_EQ(t.b.u, 1.0f);
    EXPECT_EQ(t.c.v, 1.0f);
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
        setCoords(t, c.u, c.v);
        fillTexturedEnv(t.face, frame.pixels.data(), kFrameWidth, *map, *blank);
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
        for (Vertex* c : {&t.a, &t.b, &t.c}) {
            c->u = c->screenX;
            c->v = c->screenY;
            // The light map takes its coordinates from the normal instead.
            c->viewNormal = {(c->screenX - 128.0f) / 127.0f, (c->screenY - 128.0f) / 127.0f, 0.0f};
        }
        if (lightMapped) fillLightMapped(t.face, frame.pixels.data(), kFrameWidth, *map);
        else fillTexturedEnv(t.face, frame.pixels.data(), kFrameWidth, *map, *blank);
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

TEST(FillLightMapped, AddsBehindTheDepthBufferWithoutWritingIt) {
    auto map = std::make_unique<Texture256>();
    for (Pixel& p : map->texels) p = 0x000010u;
    TestFrame frame;
    depthBuffer.bias = 5.0f;
    Triangle wall(10.0f, 40.0f, 10.0f, 104.0f, 74.0f, 104.0f);
    wall.setDepth(4.0f);  // nearer than the light-mapped faces
    Triangle far(50.0f, 40.0f, 10.0f, 104.0f, 150.0f, 104.0f);
    far.setDepth(10.0f);
    fillSolid(wall.face, frame.pixels.data(), kFrameWidth, 0x563610u);
    const Pixel wallColour = frame.at(20, 100);
    fillLightMapped(far.face, frame.pixels.data(), kFrameWidth, *map);
    fillLightMapped(far.face, frame.pixels.data(), kFrameWidth, *map);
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
        f->install();
        Triangle t = frontTriangle();
        fillTexturedEnv(t.face, f->pixels.data(), kFrameWidth, *texture, *env);
        EXPECT_EQ(f->at(12, 100), addSaturate(0xF0F0F0u, 0x204060u));
        EXPECT_FLOAT_EQ(f->depthAt(12, 100), 0.1f);
    }
    // A nearer surface already in the buffer keeps its pixel.
    black.install();
    Triangle t = frontTriangle();
    black.at(12, 100) = 0x111111u;
    black.depthAt(12, 100) = 0.2f;
    fillTexturedEnv(t.face, black.pixels.data(), kFrameWidth, *texture, *env);
    EXPECT_EQ(black.at(12, 100), 0x111111u);
    EXPECT_EQ(black.depthAt(12, 100), 0.2f);
}

TEST(MappedFillers, FaceWithoutAreaStillTakesItsCornerCoordinates) {
    Triangle t(10.0f, 40.0f, 20.0f, 50.0f, 30.0f, 60.0f);  // collinear
    for (Vertex* c : {&t.a, &t.b, &t.c}) c->viewNormal = {0.5f, -0.5f, 0.0f};
    TestFrame frame;
    fillLightMapped(t.face, frame.pixels.data(), kFrameWidth, *blank);
    fillTexturedEnv(t.face, frame.pixels.data(), kFrameWidth, *blank, *blank);
    EXPECT_EQ(t.a.u, 191.5f);
    EXPECT_EQ(t.b.v, 64.5f);
    EXPECT_EQ(t.c.s, 191.5f);
    EXPECT_EQ(t.c.t, 64.5f);
    EXPECT_EQ(drawnPixelCount(frame), 0);
}

}  // namespace
