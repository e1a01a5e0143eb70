// Object life cycle, vertex normals and the helix.
#include "render3d/object3d.h"

#include <algorithm>
#include <cmath>

#include "raster/show_math.h"

void Object3D::release() {
    vertices.clear();
    vertices.shrink_to_fit();
    faces.clear();
    faces.shrink_to_fit();
    morphedPoints.clear();
    morphedPoints.shrink_to_fit();
    morphShares.clear();
    vertexCount = 0;
    faceCount = 0;
}

namespace {

// Sums the unnormalised face normals (e1 x e2 with e1 = a - b, e2 = c - b) into
// each corner, then scales every sum to unit length. Member pointers pick
// model or camera space.
void accumulateNormals(Object3D& object, Vec3 Vertex::*position, Vec3 Vertex::*normal) {
    for (Vertex& v : object.vertices) v.*normal = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < object.faceCount; ++i) {
        const Face& face = object.faces[i];
        const Vec3& a = face.a->*position;
        const Vec3& b = face.b->*position;
        const Vec3& c = face.c->*position;
        const double e1x = double(a.x) - b.x, e1y = double(a.y) - b.y, e1z = double(a.z) - b.z;
        const double e2x = double(c.x) - b.x, e2y = double(c.y) - b.y, e2z = double(c.z) - b.z;
        const double nx = e1y * e2z - e1z * e2y;
        const double ny = e1z * e2x - e1x * e2z;
        const double nz = e1x * e2y - e1y * e2x;
        for (Vertex* corner : {face.a, face.b, face.c}) {
            Vec3& n = corner->*normal;
            n.x = static_cast<float>(n.x + nx);
            n.y = static_cast<float>(n.y + ny);
            n.z = static_cast<float>(n.z + nz);
        }
    }
    for (Vertex& v : object.vertices) {
        Vec3& n = v.*normal;
        const double lengthSquared = double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z;
        // A vertex in no face (or with faces of zero area) keeps the zero vector.
        if (!(lengthSquared > 0.0) || !std::isfinite(lengthSquared)) continue;
        const double inverse = 1.0 / std::sqrt(lengthSquared);
        n.x = static_cast<float>(n.x * inverse);
        n.y = static_cast<float>(n.y * inverse);
        n.z = static_cast<float>(n.z * inverse);
    }
}

constexpr double kTwelfth = 0.08333333333333333;      // radians per helix vertex
constexpr double kFiveElevenths = 0.45454545454545453; // z advance per helix vertex

}  // namespace

void Object3D::computeNormals() { accumulateNormals(*this, &Vertex::pos, &Vertex::normal); }

void Object3D::computeViewNormals() {
    accumulateNormals(*this, &Vertex::view, &Vertex::viewNormal);
}

void Object3D::buildHelix(int n) {
    vertices.assign(static_cast<std::size_t>(n), Vertex{});
    vertexCount = n;
    faces.clear();
    faceCount = 0;
    for (int i = 0; i < n; ++i) {
        const double angle = i * kTwelfth;
        vertices[i].pos = {static_cast<float>(50.0 * showSin(angle)),
                           static_cast<float>(50.0 * showCos(angle)),
                           static_cast<float>((i - n / 2) * kFiveElevenths)};
    }
}

void Object3D::animateHelix(float time) {
    // x = 50 sin(18 cos a + twist), y = 50 cos(18 sin a + twist), a block of
    // vertices at a time: the inner sines of a block first, then the outer
    // ones, so that no sine waits for the one before it.
    constexpr int kBlock = 64;
    double x[kBlock], y[kBlock];
    for (int first = 0; first < vertexCount; first += kBlock) {
        const int count = std::min(kBlock, vertexCount - first);
        for (int i = 0; i < count; ++i) x[i] = static_cast<double>(time) + 0.004 * (first + i);
        showSinMany(x, y, count);
        showCosMany(x, x, count);
        for (int i = 0; i < count; ++i) {
            const double twist = (first + i) * kTwelfth;
            x[i] = 18.0 * x[i] + twist;
            y[i] = 18.0 * y[i] + twist;
        }
        showSinMany(x, x, count);
        showCosMany(y, y, count);
        for (int i = 0; i < count; ++i) {
            vertices[first + i].pos.x = static_cast<float>(50.0 * x[i]);
            vertices[first + i].pos.y = static_cast<float>(50.0 * y[i]);
        }
    }
}
