// Vertex transforms, the depth-buffer bias cycle and the ripple tables.
#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <limits>

#include "render3d/depth_steps.h"
#include "render3d/mesh_builders.h"
#include "render3d/object3d.h"
#include "render3d/ripple.h"

namespace {

// Checks the vertex transforms, the ripple tables and the depth-buffer cycle against worked
// values. pointsAt turns a few positions into an object, keeps vertexCount equal to the vector's
// size and resets the transform, so view space equals model space until a test rotates or
// translates. A test then runs one transform and reads the view, screen and depth results back
// from the same vertices. The ripple tests first fill a map from the tables and then lift vertices
// by it.
Object3D pointsAt(std::initializer_list<Vec3> positions) {
    Object3D object;
    for (const Vec3& p : positions) {
        Vertex v{};
        v.pos = p;
        object.vertices.push_back(v);
    }
    object.vertexCount = static_cast<int>(object.vertices.size());
    object.transform.reset();
    return object;
}

}  // namespace

TEST(VertexTransform, ProjectionAndOutcodes) {
    Object3D object = pointsAt({{10, -20, 100}, {-100, 0, 100}, {400, 0, 500}, {0, -225, 250},
                                {0, 250, 200}, {200, -100, 100}});
    // The screen position is 160 + 200 * x / z and 120 + 200 * y / z, so (10, -20, 100) lands at
    // 180, 80. invDepth is plain 1 / z here, while transformRipple stores 200 / z.
    object.transformVertices();
    const Vertex& v = object.vertices[0];
    EXPECT_EQ(v.view.x, 10.0f);
    EXPECT_EQ(v.view.y, -20.0f);
    EXPECT_EQ(v.screenX, 180.0f);
    EXPECT_EQ(v.screenY, 80.0f);
    EXPECT_EQ(v.depth, 100.0f);
    EXPECT_EQ(v.invDepth, 0.01f);
    EXPECT_EQ(v.outcode, 0u);

    struct Expect {
        float x, y;
        std::uint32_t outcode;
    };
    const Expect expected[] = {
        {-40, 120, kOutLeft},
        {320, 120, 0},  // rounds to exactly the right edge: inside
        {160, -60, kOutAbove},
        {160, 370, kOutBelow},
        {560, -80, kOutRight | kOutAbove},
    };
    for (int i = 0; i < 5; ++i) {
        const Vertex& w = object.vertices[i + 1];
        EXPECT_FLOAT_EQ(w.screenX, expected[i].x) << i;
        EXPECT_FLOAT_EQ(w.screenY, expected[i].y) << i;
        EXPECT_EQ(w.outcode, expected[i].outcode) << i;
    }

    EXPECT_EQ(object.vertices[2].screenX, 320.0f);

    // (0, -63, 140) lands exactly on the top edge, which is inside; one float
    // further up it is above.
    Object3D top = pointsAt({{0, -63, 140}, {0, std::nextafter(-63.0f, -64.0f), 140}});
    top.transformVertices();
    EXPECT_EQ(top.vertices[0].screenY, 30.0f);
    EXPECT_EQ(top.vertices[0].outcode, 0u);
    EXPECT_LT(top.vertices[1].screenY, 30.0f);
    EXPECT_EQ(top.vertices[1].outcode, kOutAbove);
}

TEST(VertexTransform, PlacementAppliesBeforeProjection) {
    Object3D object = pointsAt({{1, 0, 0}});
    // A quarter turn about z takes (1, 0, 0) to (0, 1, 0); moved to z = 100 it projects to y = 120
    // + 200 / 100 = 122.
    object.transform.rotate(0.0f, 0.0f, 1.5707963267948966f);
    object.transform.translate(0.0f, 0.0f, 100.0f);
    object.transformVertices();
    EXPECT_NEAR(object.vertices[0].view.y, 1.0f, 1e-6f);
    EXPECT_NEAR(object.vertices[0].screenY, 122.0f, 1e-4f);
    EXPECT_NEAR(object.vertices[0].screenX, 160.0f, 1e-4f);
}

// A zero z must yield infinity or NaN without stopping the program: 1 / 0 gives infinity, and 0
// times infinity gives NaN, so the screen checks ask for "not finite" instead of "infinite".
TEST(VertexTransform, PointInTheCameraPlaneDoesNotTrap) {
    Object3D object = pointsAt({{5, 5, 0}, {0, 0, 0}});
    object.transformVertices();
    EXPECT_TRUE(std::isinf(object.vertices[0].invDepth));
    EXPECT_FALSE(std::isfinite(object.vertices[0].screenX));
    EXPECT_FALSE(std::isfinite(object.vertices[1].screenX));
    EXPECT_EQ(object.vertices[0].depth, 0.0f);
}

// The mesh has radius 50, and a factor of 1 + 0.35 * (2 + two sines) runs from 1 to 2.4, so radii
// stay between 50 and 120; the 1e-3 slack absorbs float rounding.
TEST(VertexTransform, MorphFactorStaysWithinOneAndTwoPointFour) {
    Object3D sphere;
    adoptMesh(sphere, buildGeosphere(3));
    sphere.transform.reset();
    for (float t : {0.0f, 13.5f, 1006.0f}) {
        sphere.transformMorph(t);
        for (const Vertex& v : sphere.vertices) {
            const double r = std::sqrt(double(v.view.x) * v.view.x + double(v.view.y) * v.view.y +
                                       double(v.view.z) * v.view.z);
            EXPECT_GE(r, 50.0 - 1e-3);
            EXPECT_LE(r, 120.0 + 1e-3);
        }
    }
    // The model positions are never changed.
    EXPECT_EQ(sphere.vertices[0].pos.x, 50.0f * 0.525731086730957f);
    // Every sine at its spot: fx = 1 + 0.35 * (2 + sin(T + sin T) + sin(sin T)) for the origin's axes.
    Object3D point = pointsAt({{0, 0, 20}});
    point.transformMorph(0.7f);
    // The time is widened from 0.7f, the value passed in; the double 0.7 differs and could change
    // the rounded result.
    const double t = 0.7f, az = 1.0;
    const double fz = 1 + 0.35 * (2 + std::sin(az + t + std::sin(t + az)) + std::sin(-az + std::sin(t + az)));
    EXPECT_EQ(point.vertices[0].view.z, static_cast<float>(20 * fz));
    EXPECT_EQ(point.vertices[0].view.x, 0.0f);
}

class RippleTest : public ::testing::Test {
protected:
    void SetUp() override { buildRippleTables(tables); }
    RippleTables tables;
    // Starts as all zeros; tests that call transformRipple before updateRippleMap rely on this for
    // a lift of exactly 50.
    std::vector<std::int32_t> map = std::vector<std::int32_t>(kRippleTexels, 0);
    const std::int32_t* rippleDistance() const { return tables.distance.data(); }
    const std::int32_t* rippleSine() const { return tables.sine.data(); }
    std::int32_t* rippleMap() { return map.data(); }
};

TEST_F(RippleTest, TablesAndMapValues) {
    EXPECT_EQ(rippleDistance()[128 * 256 + 128], 0);
    EXPECT_EQ(rippleDistance()[128 * 256 + 138], 1024);  // 10 texels x 102.4
    EXPECT_EQ(rippleDistance()[131 * 256 + 132], 512);   // 5 texels
    // The corner is the farthest texel: 181.02 * 102.4 truncates to 18536, beyond the 16384 sine
    // entries, so lookups have to wrap.
    EXPECT_EQ(rippleDistance()[0], static_cast<int>(std::sqrt(2.0 * 128 * 128) * 0.05 * 2048));
    EXPECT_EQ(rippleSine()[0], 0);
    EXPECT_EQ(rippleSine()[4096], 7500);
    EXPECT_EQ(rippleSine()[8192], 0);  // 3.141592654 lies past pi: the sine is just below 0
    EXPECT_EQ(rippleSine()[2048], static_cast<int>(7500 * std::sin(3.141592654 / 4)));

    updateRippleMap(tables, rippleMap(), 0.0f);
    EXPECT_EQ(rippleMap()[128 * 256 + 128], 0);
    EXPECT_EQ(rippleMap()[128 * 256 + 138], rippleSine()[1024]);

    // Phase 2.0 adds p = 512 to every distance.
    updateRippleMap(tables, rippleMap(), 2.0f);
    EXPECT_EQ(rippleMap()[128 * 256 + 128], rippleSine()[512]);
    // Wraps past the table's end: 18536 + 512 = 19048, and masking with 0x3FFF leaves 2664.
    EXPECT_EQ(rippleMap()[0], rippleSine()[(rippleDistance()[0] + 512) & 0x3FFF]);
}

// One unit of phase is 256 table steps, so 64 units are one full table. 3.25 gives 832, and 3.25 -
// 64 gives -15552, which the mask also brings to 832.
TEST_F(RippleTest, OneWaveOfPhaseRepeatsTheMap) {
    std::vector<std::int32_t> first(65536);
    updateRippleMap(tables, rippleMap(), 3.25f);
    std::copy(rippleMap(), rippleMap() + 65536, first.begin());
    updateRippleMap(tables, rippleMap(), 3.25f + 64.0f);  // p + 16384
    EXPECT_TRUE(std::equal(first.begin(), first.end(), rippleMap()));
    updateRippleMap(tables, rippleMap(), 3.25f - 64.0f);  // negative phases wrap the same way
    EXPECT_TRUE(std::equal(first.begin(), first.end(), rippleMap()));
}

TEST_F(RippleTest, RippleTransformLiftsAlongTheNormal) {
    Object3D grid;
    adoptMesh(grid, buildGrid(28));
    grid.computeNormals();
    grid.transform.reset();
    // Zero map: every vertex rises by 50 to z = 51, invDepth = 200 / 51.
    grid.transformRipple(rippleMap());
    for (const Vertex& v : grid.vertices) {
        EXPECT_EQ(v.view.z, 51.0f);
        EXPECT_EQ(v.invDepth, static_cast<float>(200.0 / 51.0));
    }
    EXPECT_EQ(grid.vertices[0].view.x, -607.5f);

    updateRippleMap(tables, rippleMap(), 10.0f);
    grid.transformRipple(rippleMap());
    const Vertex& v = grid.vertices[100];
    // texelKey selects the vertex's map entry, counted in hundredths; entries within 7500 either
    // way put the lift between about -25 and 125.
    const float lift = 50.0f + 0.01f * static_cast<float>(rippleMap()[v.texelKey]);
    EXPECT_EQ(v.view.z, 1.0f + lift);
    EXPECT_EQ(v.invDepth, static_cast<float>(200.0 / v.view.z));
}

TEST_F(RippleTest, RippleProjectionUsesTheUnroundedScale) {
    // (-16, 0, 1) lifted to z = 51 lands at 160 - 3200 / 51 = 97.2549019...,
    // whose nearest float is 97.2549057; scaling by the stored float 200 / 51
    // instead gives the float below it.
    Object3D point = pointsAt({{-16.0f, 0.0f, 1.0f}});
    // pointsAt leaves the normal zero, and then nothing would lift the point from z = 1.
    point.vertices[0].normal = {0.0f, 0.0f, 1.0f};
    point.transformRipple(rippleMap());
    EXPECT_EQ(point.vertices[0].screenX, 97.2549057f);
    EXPECT_EQ(point.vertices[0].screenY, 120.0f);
}

TEST(DepthBufferStep, BiasCyclesThroughSixtySixSteps) {
    const auto depth = std::make_unique<DepthBuffer>();
    DepthBuffer& buffer = *depth;
    // Rows hold 320 entries, so the band is rows 30 to 209: 30 * 320 = 9600 and 210 * 320 = 67200.
    // Markers on both sides of each boundary catch a clear that is one entry off.
    buffer.values[9599] = 7.0f;    // row 29: never cleared
    buffer.values[9600] = 5.0f;    // first band entry
    buffer.values[67199] = 5.0f;   // last band entry
    buffer.values[67200] = 7.0f;   // row 210
    for (int i = 1; i <= 65; ++i) {
        depthFrameStep(buffer);
        ASSERT_EQ(buffer.bias, static_cast<float>(i));
        ASSERT_EQ(buffer.frameCounter, i);
    }
    EXPECT_EQ(buffer.values[9600], 5.0f);
    depthFrameStep(buffer);  // the 66th step clears the band
    EXPECT_EQ(buffer.bias, 0.0f);
    EXPECT_EQ(buffer.frameCounter, 0);
    EXPECT_EQ(buffer.values[9600], 0.0f);
    EXPECT_EQ(buffer.values[67199], 0.0f);
    EXPECT_EQ(buffer.values[9599], 7.0f);
    EXPECT_EQ(buffer.values[67200], 7.0f);
    depthFrameStep(buffer);
    EXPECT_EQ(buffer.bias, 1.0f);
    EXPECT_EQ(buffer.frameCounter, 1);
    // Unlike the step, the reset also clears outside the band, here the 7 in row 210.
    resetDepthBuffer(buffer);
    EXPECT_EQ(buffer.values[67200], 0.0f);
    EXPECT_EQ(buffer.bias, 0.0f);
}
