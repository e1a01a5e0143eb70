// The sphere and grid meshes and the sphere's texture coordinates.
#include "render3d/mesh_builders.h"

#include <cmath>

#include "raster/fixed_point.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"

namespace {

// The squares of these two sum to 1 (about 0.2764 + 0.7236), so each point built from one of each
// and a zero already lies on the unit sphere.
constexpr float kIcoX = 0.525731086730957f;
constexpr float kIcoZ = 0.8506507873535156f;

constexpr Point4 kIcoPoints[12] = {
    {kIcoX, 0, kIcoZ, 0},  {0, kIcoZ, kIcoX, 0},   {-kIcoX, 0, kIcoZ, 0},  {0, -kIcoZ, kIcoX, 0},
    {kIcoX, 0, -kIcoZ, 0}, {-kIcoX, 0, -kIcoZ, 0}, {0, kIcoZ, -kIcoX, 0},  {0, -kIcoZ, -kIcoX, 0},
    {kIcoZ, kIcoX, 0, 0},  {kIcoZ, -kIcoX, 0, 0},  {-kIcoZ, -kIcoX, 0, 0}, {-kIcoZ, kIcoX, 0, 0},
};

// Every edge is walked once in each direction by its two triangles, so all twenty share one
// winding, with (b - a) x (c - a) pointing outward. A reordered row would turn that face inside
// out.
constexpr int kIcoTriangles[20][3] = {
    {0, 1, 2},  {0, 2, 3},  {4, 5, 6},  {4, 7, 5},  {8, 0, 9},  {8, 9, 4},  {10, 2, 11},
    {10, 11, 5}, {1, 8, 6}, {1, 6, 11}, {3, 7, 9},  {3, 10, 7}, {1, 0, 8},  {6, 8, 4},
    {0, 3, 9},  {4, 9, 7},  {2, 1, 11}, {5, 11, 6}, {2, 10, 3}, {5, 7, 10},
};

constexpr float kSphereRadius = 50.0f;

// Two triangles sharing an edge can pass its ends in opposite order. The result must be bit for
// bit the same either way, or weldCorners keeps two vertices there.
Point4 edgePoint(const Point4& p, const Point4& q) { return normalized(midpoint(p, q)); }

// Exact comparison without a tolerance; w is ignored.
bool samePoint(const Point4& a, const Point4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The texel key of a vertex at (u, v): row trunc(v), column trunc(u), each wrapped to 0..255.
std::int32_t texelKeyOf(float u, float v) {
    // The mask also wraps negatives: -1 becomes 255. For u = 3.7 and v = 2.2 the key is 2 * 256 +
    // 3 = 515.
    return (truncToInt(v) & 255) * 256 + (truncToInt(u) & 255);
}

}  // namespace

// A level of 1 or less gives the bare 20 faces and each further level quadruples them, so 3 gives
// 320.
MeshArrays buildGeosphere(int levels) {
    std::vector<Triangle3> triangles;
    triangles.reserve(20);
    for (const auto& t : kIcoTriangles)
        triangles.push_back({{kIcoPoints[t[0]], kIcoPoints[t[1]], kIcoPoints[t[2]]}});

    for (int level = 1; level < levels; ++level) {
        std::vector<Triangle3> finer;
        finer.reserve(triangles.size() * 4);
        for (const Triangle3& t : triangles) {
            const Point4 &p0 = t.p[0], &p1 = t.p[1], &p2 = t.p[2];
            const Point4 m01 = edgePoint(p0, p1);
            const Point4 m02 = edgePoint(p0, p2);
            const Point4 m12 = edgePoint(p1, p2);
            // All four children keep the parent's winding, the middle one included.
            finer.push_back({{p0, m01, m02}});
            finer.push_back({{m01, p1, m12}});
            finer.push_back({{m02, m01, m12}});
            finer.push_back({{m02, m12, p2}});
        }
        triangles.swap(finer);
    }
    return weldCorners(triangles);
}

// Corners are gathered as indices first, because the vertex array can only be sized, and pointed
// into, once the number of distinct points is known. The search makes the cost grow with corners
// times points.
MeshArrays weldCorners(const std::vector<Triangle3>& triangles) {
    std::vector<Point4> points;
    std::vector<int> cornerIndex;
    cornerIndex.reserve(triangles.size() * 3);
    // Linear search from the start keeps the first-found order of the points.
    for (const Triangle3& t : triangles) {
        for (const Point4& corner : t.p) {
            int found = -1;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (samePoint(points[k], corner)) {
                    found = static_cast<int>(k);
                    break;
                }
            }
            if (found < 0) {
                found = static_cast<int>(points.size());
                points.push_back(corner);
            }
            cornerIndex.push_back(found);
        }
    }

    MeshArrays mesh;
    mesh.vertices.assign(points.size(), Vertex{});
    for (std::size_t k = 0; k < points.size(); ++k) {
        mesh.vertices[k].pos = {kSphereRadius * points[k].x, kSphereRadius * points[k].y,
                                kSphereRadius * points[k].z};
    }
    mesh.faces.assign(triangles.size(), Face{});
    for (std::size_t f = 0; f < triangles.size(); ++f) {
        // These pointers stay valid only while mesh.vertices is not resized.
        mesh.faces[f].a = &mesh.vertices[cornerIndex[3 * f]];
        mesh.faces[f].b = &mesh.vertices[cornerIndex[3 * f + 1]];
        mesh.faces[f].c = &mesh.vertices[cornerIndex[3 * f + 2]];
    }
    return mesh;
}

// Positions are centred on the origin: n = 3 gives h = 1 and x of -45, 0 and 45. The coordinates
// divide by n, not n - 1, so u runs 0, 85, 170 and stays short of 255.
MeshArrays buildGrid(int n) {
    constexpr double kCellSize = 45.0;
    const double h = (n - 1) / 2.0;
    MeshArrays mesh;
    mesh.vertices.assign(static_cast<std::size_t>(n) * n, Vertex{});
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Vertex& v = mesh.vertices[i * n + j];
            v.pos = {static_cast<float>((j - h) * kCellSize), static_cast<float>((i - h) * kCellSize),
                     1.0f};
            v.u = static_cast<float>(255.0 * j / n);
            v.v = static_cast<float>(255.0 * i / n);
            v.texelKey = texelKeyOf(v.u, v.v);
        }
    }
    mesh.faces.reserve(2 * static_cast<std::size_t>(n - 1) * (n - 1));
    auto corner = [&](int i, int j) { return &mesh.vertices[i * n + j]; };
    auto addFace = [&](Vertex* a, Vertex* b, Vertex* c) {
        mesh.faces.push_back({a, b, c, {a->u, a->v}, {b->u, b->v}, {c->u, c->v}});
    };
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = 0; j + 1 < n; ++j) {
            // Both halves share the diagonal from (i, j) to (i + 1, j + 1) and have the same
            // winding.
            addFace(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
            addFace(corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
        }
    }
    return mesh;
}

// Lifts the low side of a face that straddles the seam, so u interpolates across the short way.
// From 250, 3, 5 the first check makes uc 260, the second makes ub 258, and the third finds a gap
// of 8 and changes nothing. Results may exceed 255.
void mendSeam(float& ua, float& ub, float& uc) {
    constexpr double kSeamGap = 128.0;
    constexpr float kWrap = 255.0f;  // one short of the map width, as the sphere was made
    auto check = [&](float& p, float& q) {
        if (std::fabs(double(p) - double(q)) > kSeamGap) {
            if (p < q) p = p + kWrap;
            else q = q + kWrap;
        }
    };
    check(ua, uc);
    check(ub, uc);
    check(ua, ub);
}

// Longitude around the y axis gives u and the angle from +y gives v. A corner on the +x axis gets
// 127.5 for both.
void assignSphereTexCoords(Object3D& sphere) {
    constexpr double kPi = kShowPi;
    constexpr double kTexelsPerLongitude = 255.0 / (2.0 * kPi);
    constexpr double kTexelsPerLatitude = 255.0 / kPi;
    auto coords = [&](const Vertex& corner) {
        const Vec3& p = corner.pos;
        const double u = (static_cast<double>(atan2Single(p.z, p.x)) + kPi) * kTexelsPerLongitude;
        const double length = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
        double cosine = p.y / length;
        // Rounding in the division can push the ratio just past 1, outside the arccosine's domain.
        if (cosine > 1.0) cosine = 1.0;
        if (cosine < -1.0) cosine = -1.0;
        const double v = showAcos(cosine) * kTexelsPerLatitude;
        return TexCoord{static_cast<float>(u), static_cast<float>(v)};
    };
    for (int f = 0; f < sphere.faceCount; ++f) {
        Face& face = sphere.faces[f];
        // Coordinates are stored per face, since a vertex on the seam needs a different u in the
        // faces on either side.
        face.uvA = coords(*face.a);
        face.uvB = coords(*face.b);
        face.uvC = coords(*face.c);
        mendSeam(face.uvA.u, face.uvB.u, face.uvC.u);
    }
}

// Moving the vectors hands over their storage, so the face pointers still address the same
// vertices; copying them would leave the faces pointing into the source mesh. The counts and morph
// data are derived afterwards from the adopted vertices.
void adoptMesh(Object3D& object, MeshArrays&& mesh) {
    object.vertices = std::move(mesh.vertices);
    object.faces = std::move(mesh.faces);
    object.vertexCount = static_cast<std::int32_t>(object.vertices.size());
    object.faceCount = static_cast<std::int32_t>(object.faces.size());
    object.morphedPoints.assign(object.vertices.size(), Vec3{});
    object.morphShares.build(object.vertices);
}
