// The generated meshes: counts, first vertices, the grid's corners and texel
// keys, normals, the helix, and the sphere's seam mending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render3d/mesh_builders.h"
#include "render3d/object3d.h"

namespace {

// Faces hold raw pointers into the vertex array, so the mesh is moved in and the object is
// returned by elision or move. A plain copy would leave its faces pointing at the source's
// vertices.
Object3D makeObject(MeshArrays&& mesh) {
    Object3D object;
    adoptMesh(object, std::move(mesh));
    return object;
}

// Squares and sums in double, so the tight tolerances below measure the mesh's own float error and
// not that of this helper.
double length(const Vec3& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }

}  // namespace

// Five faces meet at each corner of an icosahedron, so the 20 * 3 = 60 face corners must weld down
// to 60 / 5 = 12 vertices.
TEST(Geosphere, BareIcosahedronAtLevelOne) {
    const MeshArrays ico = buildGeosphere(1);
    EXPECT_EQ(ico.vertices.size(), 12u);
    EXPECT_EQ(ico.faces.size(), 20u);
}

// Each level after the first splits a triangle into four: 20 * 4^3 = 1280 faces. A closed mesh of
// triangles has faces / 2 + 2 vertices, here 642, so a missed weld shows up as a higher count.
TEST(Geosphere, FourLevelsGive642PointsOnRadius50) {
    const MeshArrays sphere = buildGeosphere(4);
    ASSERT_EQ(sphere.vertices.size(), 642u);
    ASSERT_EQ(sphere.faces.size(), 1280u);
    for (const Vertex& v : sphere.vertices) EXPECT_NEAR(length(v.pos), 50.0, 1e-4);

    // Points on the unit sphere, scaled by 50 in the loop. Six decimals are off by at most 5e-7,
    // which becomes 2.5e-5 after scaling and stays inside the 5e-5 tolerance.
    const float expected[3][3] = {
        {0.525731f, 0.0f, 0.850651f}, {0.484442f, 0.131200f, 0.864929f}, {0.403355f, 0.0f, 0.915043f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sphere.vertices[i].pos.x, 50 * expected[i][0], 5e-5) << i;
        EXPECT_NEAR(sphere.vertices[i].pos.y, 50 * expected[i][1], 5e-5) << i;
        EXPECT_NEAR(sphere.vertices[i].pos.z, 50 * expected[i][2], 5e-5) << i;
    }
    // Faces point into the vertex array and keep the triangles' corner order.
    EXPECT_EQ(sphere.faces[0].a, &sphere.vertices[0]);
    EXPECT_EQ(sphere.faces[0].b, &sphere.vertices[1]);
    EXPECT_EQ(sphere.faces[0].c, &sphere.vertices[2]);
}

TEST(Geosphere, WeldMergesOnlyExactlyEqualCorners) {
    const Point4 a{0, 0, 1, 0}, b{1, 0, 0, 0}, c{0, 1, 0, 0};
    // One float step above 1: a weld that used even a small tolerance would merge this corner with
    // a and leave three vertices.
    const Point4 nearlyA{0, 0, std::nextafter(1.0f, 2.0f), 0};
    const MeshArrays mesh = weldCorners({{{a, b, c}}, {{c, b, a}}, {{nearlyA, b, c}}});
    // Vertices are numbered in order of first appearance (a, b, c, then nearlyA), so the reversed
    // second face must refer back to 2 and 0.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.faces[1].a, &mesh.vertices[2]);
    EXPECT_EQ(mesh.faces[1].c, &mesh.vertices[0]);
    EXPECT_EQ(mesh.faces[2].a, &mesh.vertices[3]);
    // Vertex 1 is b, the unit point (1, 0, 0), so the weld also brings points out to radius 50.
    EXPECT_EQ(mesh.vertices[1].pos.x, 50.0f);
}

TEST(Geosphere, NormalsPointToTheCentre) {
    Object3D sphere = makeObject(buildGeosphere(4));
    sphere.computeNormals();
    for (const Vertex& v : sphere.vertices) {
        EXPECT_NEAR(length(v.normal), 1.0, 1e-6);
        // The cosine between the unit normal and the outward direction: -1 is straight inwards,
        // and the -0.99 limit allows about 8 degrees of tilt.
        const double along = (v.normal.x * v.pos.x + v.normal.y * v.pos.y + v.normal.z * v.pos.z) / 50.0;
        EXPECT_LT(along, -0.99);
    }
}

TEST(Grid, CornersCountsAndTexelKeys) {
    Object3D grid = makeObject(buildGrid(28));
    // 28 * 28 vertices, but only 27 * 27 cells of two faces each, which gives 1458.
    ASSERT_EQ(grid.vertexCount, 784);
    ASSERT_EQ(grid.faceCount, 1458);

    const Vertex& first = grid.vertices[0];
    EXPECT_EQ(first.pos.x, -607.5f);
    EXPECT_EQ(first.pos.y, -607.5f);
    EXPECT_EQ(first.pos.z, 1.0f);
    EXPECT_EQ(first.u, 0.0f);
    EXPECT_EQ(first.texelKey, 0);

    const Vertex& last = grid.vertices[783];
    EXPECT_EQ(last.pos.x, 607.5f);
    EXPECT_EQ(last.pos.y, 607.5f);
    // Coordinates divide by 28 although the last column is 27, so they stop at 245.89 and not at
    // 255. The key drops the fraction and packs row * 256 + column: 245 is 0xF5 in both bytes.
    EXPECT_EQ(last.u, static_cast<float>(255.0 * 27 / 28));
    EXPECT_EQ(last.v, last.u);
    EXPECT_EQ(last.texelKey, 0xF5F5);
    // Column 1 of row 2: u = 255/28 = 9.1, v = 510/28 = 18.2.
    EXPECT_EQ(grid.vertices[2 * 28 + 1].texelKey, 18 * 256 + 9);

    // The first cell: (V00, V10, V11) then (V00, V11, V01), pairs copied from the corners.
    const Face& f0 = grid.faces[0];
    const Face& f1 = grid.faces[1];
    EXPECT_EQ(f0.a, &grid.vertices[0]);
    EXPECT_EQ(f0.b, &grid.vertices[28]);
    EXPECT_EQ(f0.c, &grid.vertices[29]);
    EXPECT_EQ(f1.b, &grid.vertices[29]);
    EXPECT_EQ(f1.c, &grid.vertices[1]);
    EXPECT_EQ(f0.uvC.u, grid.vertices[29].u);
    EXPECT_EQ(f0.uvC.v, grid.vertices[29].v);

    grid.computeNormals();
    // Both triangles of a cell must turn the same way; one wound backwards would pull its corners'
    // normals away from +z.
    for (const Vertex& v : grid.vertices) {
        EXPECT_EQ(v.normal.x, 0.0f);
        EXPECT_EQ(v.normal.y, 0.0f);
        EXPECT_EQ(v.normal.z, 1.0f);
    }
}

TEST(Normals, VertexInNoFaceKeepsZero) {
    Object3D object;
    object.vertices.assign(4, Vertex{});
    object.vertexCount = 4;
    object.vertices[0].pos = {0, 0, 1};
    object.vertices[1].pos = {0, 10, 1};
    object.vertices[2].pos = {10, 10, 1};
    object.vertices[3].normal = {5, 5, 5};  // stale value from an earlier pass
    object.faces = {{&object.vertices[0], &object.vertices[1], &object.vertices[2], {}, {}, {}}};
    object.faceCount = 1;
    object.computeNormals();
    // Fixes the winding convention: with b - a = (0, 10, 0) and c - a = (10, 10, 0), (b - a) x (c
    // - a) points to -z, so a normal of +1 means the product is taken the other way round.
    EXPECT_EQ(object.vertices[0].normal.z, 1.0f);
    // The pass must clear old normals and leave a zero sum as it is, since dividing it by its own
    // length would give NaN.
    EXPECT_EQ(object.vertices[3].normal.x, 0.0f);
    EXPECT_EQ(object.vertices[3].normal.z, 0.0f);
}

TEST(SphereSeam, MendingChecksInOrderAndSeesEarlierChanges) {
    struct Case {
        float a, b, c, wantA, wantB, wantC;
    };
    // A lift adds 255, the width of the map in u, so 5 becomes 260. In the fourth case 200 - 71.9
    // = 128.1 is just past the threshold, while the last case shows that the comparison is strict.
    const Case cases[] = {
        {250, 5, 3, 250, 260, 258},    // c lifted, then b against the lifted c
        {10, 20, 30, 10, 20, 30},      // no seam
        {3, 250, 252, 258, 250, 252},  // a lifted by the first check
        {200, 60, 71.9f, 200, 315, 326.9f},  // 60 and 71.9 both lifted
        {128, 0, 0, 128, 0, 0},        // exactly 128 apart: no change
    };
    for (const Case& c : cases) {
        // mendSeam changes its arguments in place, so it works on copies and the case keeps its
        // inputs for the messages.
        float a = c.a, b = c.b, u = c.c;
        mendSeam(a, b, u);
        EXPECT_FLOAT_EQ(a, c.wantA) << c.a << " " << c.b << " " << c.c;
        EXPECT_FLOAT_EQ(b, c.wantB) << c.a << " " << c.b << " " << c.c;
        EXPECT_FLOAT_EQ(u, c.wantC) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(SphereSeam, CoordinatesSpanTheMapAndStayContinuousPerFace) {
    Object3D sphere = makeObject(buildGeosphere(4));
    sphere.computeNormals();
    assignSphereTexCoords(sphere);
    int straddling = 0;
    // With x and z both zero, atan2 has no direction to measure, so u at a pole is arbitrary and
    // the spread limit below can't be asked of its faces.
    auto atPole = [](const Vertex* v) { return v->pos.x == 0.0f && v->pos.z == 0.0f; };
    for (const Face& f : sphere.faces) {
        // A pole has no longitude of its own; its faces fan across every u.
        if (atPole(f.a) || atPole(f.b) || atPole(f.c)) continue;
        const float us[3] = {f.uvA.u, f.uvB.u, f.uvC.u};
        for (float u : us) EXPECT_GE(u, 0.0f);
        for (const TexCoord& t : {f.uvA, f.uvB, f.uvC}) {
            EXPECT_GE(t.v, 0.0f);
            EXPECT_LE(t.v, 255.0f);
        }
        const float lo = std::min({us[0], us[1], us[2]}), hi = std::max({us[0], us[1], us[2]});
        // The same 128 that triggers a lift. A face left at u = 250 and 5 would interpolate
        // backwards across nearly the whole map.
        EXPECT_LE(hi - lo, 128.0f);
        if (hi > 255.0f) ++straddling;
    }
    // Guards against an empty test: some faces must really have been lifted past 255.
    EXPECT_GT(straddling, 0);
    // The first vertex (x > 0, y = 0, z > 0) lies on the equator, a quarter past -x.
    EXPECT_NEAR(sphere.faces[0].uvA.v, 127.5, 1e-3);
    // Longitude starts at -x and 255 / (2 * pi) scales it to the map: (1.0172 + 3.1416) * 40.5845
    // = 168.78.
    EXPECT_NEAR(sphere.faces[0].uvA.u,
                (std::atan2(0.850651, 0.525731) + 3.141592654) * 40.584510483134075, 1e-3);
}

TEST(Helix, BuiltAndWrithed) {
    Object3D helix;
    helix.buildHelix(500);
    ASSERT_EQ(helix.vertexCount, 500);
    EXPECT_EQ(helix.faceCount, 0);
    EXPECT_EQ(helix.vertices[0].pos.x, 0.0f);
    EXPECT_EQ(helix.vertices[0].pos.y, 50.0f);
    // Vertex 250 sits at z = 0, so 500 vertices run from index offset -250 to 249, not quite
    // symmetrically.
    EXPECT_EQ(helix.vertices[0].pos.z, static_cast<float>(-250 * 0.45454545454545453));
    // Each vertex turns by 1/12 radian, so vertex 12 is at one radian: x = 50 * sin(1) = 42.07.
    EXPECT_EQ(helix.vertices[12].pos.x, static_cast<float>(50 * std::sin(12 * 0.08333333333333333)));
    EXPECT_EQ(helix.vertices[499].pos.z, static_cast<float>(249 * 0.45454545454545453));

    // Saved before the animation, which must rewrite x and y only.
    const float z = helix.vertices[7].pos.z;
    helix.animateHelix(1.5f);
    // Vertex 7 runs 0.028 ahead of the time, so a = 1.528; x is then 50 * sin(0.770 + 0.583) =
    // 48.82.
    const double a = 1.5 + 0.004 * 7;
    EXPECT_EQ(helix.vertices[7].pos.x,
              static_cast<float>(50 * std::sin(18 * std::cos(a) + 7 * 0.08333333333333333)));
    EXPECT_EQ(helix.vertices[7].pos.y,
              static_cast<float>(50 * std::cos(18 * std::sin(a) + 7 * 0.08333333333333333)));
    EXPECT_EQ(helix.vertices[7].pos.z, z);
}
