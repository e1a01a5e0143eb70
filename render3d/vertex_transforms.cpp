// The three vertex transforms: model to camera space, perspective projection
// (focal length 200, centre (160, 120)) and outcodes against the clip window.
#include <cmath>
#include <cstring>
#include <limits>

#include "raster/show_math.h"
#include "raster3d/raster_interface.h"
#include "render3d/object3d.h"
#include "render3d/projection.h"

namespace {

// The twelve entries of the current matrix the pipeline uses, read once per call.
struct Placement {
    float m00, m01, m02, m10, m11, m12, m20, m21, m22, m30, m31, m32;

    explicit Placement(const Mat4& c)
        : m00(c.m[0][0]), m01(c.m[0][1]), m02(c.m[0][2]),
          m10(c.m[1][0]), m11(c.m[1][1]), m12(c.m[1][2]),
          m20(c.m[2][0]), m21(c.m[2][1]), m22(c.m[2][2]),
          m30(c.m[3][0]), m31(c.m[3][1]), m32(c.m[3][2]) {}

    // p * current, one float rounding per product and per sum.
    Vec3 apply(float x, float y, float z) const {
        float vx = x * m00;
        vx = vx + y * m10;
        vx = vx + z * m20;
        vx = vx + m30;
        float vy = x * m01;
        vy = vy + y * m11;
        vy = vy + z * m21;
        vy = vy + m31;
        float vz = x * m02;
        vz = vz + y * m12;
        vz = vz + z * m22;
        vz = vz + m32;
        return {vx, vy, vz};
    }
};

// Projects with the given scale f = 200 / view.z and sets the outcode. A point
// exactly on an edge is inside; a vertex at view.z = 0 gets non-finite screen
// coordinates, which the draw modes and fillers refuse.
inline void project(Vertex& v, double f) {
    v.screenX = static_cast<float>(f * v.view.x + kScreenCentreX);
    v.screenY = static_cast<float>(f * v.view.y + kScreenCentreY);
    v.depth = v.view.z;
    v.outcode = outcodeOf(v.screenX, v.screenY);
}

// numerator / z; a zero z gives the signed infinity the division would, without
// raising the division-by-zero condition.
inline double divideByDepth(double numerator, float z) {
    if (z == 0.0f) return std::copysign(std::numeric_limits<double>::infinity(), z) * numerator;
    return numerator / static_cast<double>(z);
}

// invDepth = 1 / view.z, f = 200 * invDepth.
inline void projectReciprocal(Vertex& v) {
    v.invDepth = static_cast<float>(divideByDepth(1.0, v.view.z));
    project(v, kFocalLength * v.invDepth);
}

// Per-axis wobble factor, between 1 and 2.4, from its two sines.
inline double wobbleOf(double sin1, double sin2) { return 1.0 + 0.35 * (2.0 + sin1 + sin2); }
inline double wobble(double s1, double s2) { return wobbleOf(showSin(s1), showSin(s2)); }

// One vertex's wobbled point, the plain way; the shared path in morphPoints
// forms the same values from the same operands in the same order.
Vec3 morphedPoint(const Vec3& p, double t) {
    const double ax = 0.05 * p.x, ay = 0.05 * p.y, az = 0.05 * p.z;
    // Three inner sines shared by the three factors.
    const double sx = showSin(t + ax), sy = showSin(t + ay), sz = showSin(t + az);
    const double fx = wobble(ax + ay + t + sx, ax - ay + sy);
    const double fy = wobble(ax + az + t + sy, ax - az + sz);
    const double fz = wobble(ay + az + t + sz, ay - az + sz);
    return {static_cast<float>(p.x * fx), static_cast<float>(p.y * fy), static_cast<float>(p.z * fz)};
}

inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void Object3D::transformVertices() {
    const Placement place(transform.current);
    for (int i = 0; i < vertexCount; ++i) {
        Vertex& v = vertices[i];
        v.view = place.apply(v.pos.x, v.pos.y, v.pos.z);
        projectReciprocal(v);
    }
}

void Object3D::transformMorph(float time) {
    morphPoints(time);
    transformMorphed();
}

void Object3D::morphPoints(float time) {
    if (morphedPoints.size() != vertices.size()) morphedPoints.resize(vertices.size());
    morphTime = time;
    const double t = time;
    MorphShares& m = morphShares;
    if (m.keys.size() != vertices.size()) {
        for (int i = 0; i < vertexCount; ++i) morphedPoints[i] = morphedPoint(vertices[i].pos, t);
        return;
    }
    // Every distinct sine argument is formed once, as morphedPoint forms it,
    // and each loop gathers its arguments and takes their sines together,
    // side by side: first those of the coordinates, then those of the sums
    // and differences, which read them.
    const int coordCount = static_cast<int>(m.coords.size());
    double* coordSines = m.coordSines.data();
    for (int i = 0; i < coordCount; ++i) coordSines[i] = t + m.scaled[i];
    showSinMany(coordSines, coordSines, coordCount);
    const int sumCount = static_cast<int>(m.sums.size());
    double* sumSines = m.sumSines.data();
    for (int i = 0; i < sumCount; ++i) sumSines[i] = m.sums[i] + t + coordSines[m.sumInner[i]];
    showSinMany(sumSines, sumSines, sumCount);
    const int differenceCount = static_cast<int>(m.differences.size());
    double* differenceSines = m.differenceSines.data();
    for (int i = 0; i < differenceCount; ++i)
        differenceSines[i] = m.differences[i] + coordSines[m.differenceInner[i]];
    showSinMany(differenceSines, differenceSines, differenceCount);
    const int factorCount = static_cast<int>(m.factors.size());
    double* factors = m.factors.data();
    for (int i = 0; i < factorCount; ++i)
        factors[i] = wobbleOf(sumSines[m.factorSum[i]], differenceSines[m.factorDifference[i]]);
    for (int i = 0; i < vertexCount; ++i) {
        const Vec3& p = vertices[i].pos;
        const MorphShares::Keys& k = m.keys[i];
        // A position moved since the shares were made takes the plain way.
        if (!sameBits(p.x, m.coords[k.x]) || !sameBits(p.y, m.coords[k.y]) || !sameBits(p.z, m.coords[k.z])) {
            morphedPoints[i] = morphedPoint(p, t);
            continue;
        }
        morphedPoints[i] = {static_cast<float>(p.x * factors[k.fx]), static_cast<float>(p.y * factors[k.fy]),
                            static_cast<float>(p.z * factors[k.fz])};
    }
}

void Object3D::transformMorphed() {
    if (morphedPoints.size() != vertices.size()) morphPoints(morphTime);
    const Placement place(transform.current);
    for (int i = 0; i < vertexCount; ++i) {
        Vertex& v = vertices[i];
        const Vec3& p = morphedPoints[i];
        v.view = place.apply(p.x, p.y, p.z);
        projectReciprocal(v);
    }
}

void Object3D::transformRipple(const std::int32_t* rippleMap) {
    const Placement place(transform.current);
    for (int i = 0; i < vertexCount; ++i) {
        Vertex& v = vertices[i];
        const float r = static_cast<float>(rippleMap[v.texelKey]);
        const float lift = 50.0f + 0.01f * r;
        v.view = place.apply(static_cast<float>(v.pos.x + double(lift) * v.normal.x),
                             static_cast<float>(v.pos.y + double(lift) * v.normal.y),
                             static_cast<float>(v.pos.z + double(lift) * v.normal.z));
        // This transform keeps the projection scale itself as the reciprocal
        // depth; the projection uses the scale before it is stored.
        const double f = divideByDepth(kFocalLength, v.view.z);
        v.invDepth = static_cast<float>(f);
        project(v, f);
    }
}
