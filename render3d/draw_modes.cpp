// The seven ways an object is drawn: four face fillers, wire edges, the flare
// chain and the vertex flares. No sorting: storage order, and visibility left
// to the fillers' facing, near and depth tests.
#include <algorithm>
#include <cmath>

#include "raster/sprite_set.h"
#include "raster3d/fillers.h"
#include "raster3d/line_drawer.h"
#include "raster3d/triangle_setup.h"
#include "render3d/object3d.h"

namespace {

constexpr Pixel kSolidBase = 0x563610u;
// Flares further off screen than this are dropped before any conversion.
constexpr float kFlareReach = 1.0e6f;

inline int countInRange(int count, int limit) { return limit < 0 ? 0 : std::min(count, limit); }

inline bool finiteOnScreen(const Vertex& v) {
    return std::isfinite(v.screenX) && std::isfinite(v.screenY);
}

// A face whose projection is unusable (a corner at view.z = 0, or the whole
// object placed at infinity) is drawn by no mode.
inline bool projectable(const Face& f) {
    return finiteOnScreen(*f.a) && finiteOnScreen(*f.b) && finiteOnScreen(*f.c);
}

// A vertex in front of the camera whose flare can be placed.
inline bool flareable(const Vertex& v) {
    return v.depth > 0.0f && std::fabs(v.screenX) < kFlareReach &&
           std::fabs(v.screenY) < kFlareReach;
}

inline const Sprite& alternatingFlare(int i) { return (i & 1) ? flareBlue : flareAmber; }

}  // namespace

void Object3D::drawGlow(Pixel* pixels, int pitch, int limit) {
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i)
        if (projectable(faces[i])) fillGlow(faces[i], pixels, pitch);
}

void Object3D::drawSolid(Pixel* pixels, int pitch, int limit) {
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i)
        if (projectable(faces[i])) fillSolid(faces[i], pixels, pitch, kSolidBase);
}

void Object3D::drawLightMapped(Pixel* pixels, int pitch, int limit) {
    if (!lightMap) return;
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i)
        if (projectable(faces[i])) fillLightMapped(faces[i], pixels, pitch, *lightMap);
}

void Object3D::drawTexturedEnv(Pixel* pixels, int pitch, int limit) {
    if (!texture || !envMap) return;
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        Face& f = faces[i];
        // A corner shared across the texture seam takes this face's own pair.
        f.a->u = f.uvA.u;
        f.a->v = f.uvA.v;
        f.b->u = f.uvB.u;
        f.b->v = f.uvB.v;
        f.c->u = f.uvC.u;
        f.c->v = f.uvC.v;
        if (projectable(f)) fillTexturedEnv(f, pixels, pitch, *texture, *envMap);
    }
}

void Object3D::drawWire(Pixel* pixels, int, int limit, const Pixel* frontRamp,
                        const Pixel* backRamp) {
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& a = *faces[i].a;
        const Vertex& b = *faces[i].b;
        const Vertex& c = *faces[i].c;
        if (!(a.depth > 1.0f && b.depth > 1.0f && c.depth > 1.0f)) continue;
        if (!projectable(faces[i])) continue;
        const Pixel* ramp = screenCross(a, b, c) >= 0.0 ? frontRamp : backRamp;
        // Edge a-b is left to the neighbouring face.
        drawAntialiasedLine(b.screenX, b.screenY, c.screenX, c.screenY, pixels, ramp);
        drawAntialiasedLine(c.screenX, c.screenY, a.screenX, a.screenY, pixels, ramp);
    }
}

void Object3D::drawChain(Pixel* pixels, int pitch, int limit, const Pixel* ramp) {
    const int n = countInRange(vertexCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        // The cool halo marks the object's last vertex, not the last one drawn.
        const Sprite& sprite = i == 0 ? haloWarm
                             : i == vertexCount - 1 ? haloCool
                             : alternatingFlare(i);
        if (flareable(v)) drawFlare(sprite, v.screenX, v.screenY, pixels, pitch);
        if (i < n - 1) {
            const Vertex& next = vertices[i + 1];
            if (flareable(v) && flareable(next))
                drawAntialiasedLine(v.screenX, v.screenY, next.screenX, next.screenY, pixels, ramp);
        }
    }
}

void Object3D::drawVertexFlares(Pixel* pixels, int pitch, int limit, float k) {
    const int n = countInRange(vertexCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        const double g = double(v.invDepth) * v.invDepth * k;
        if (g > 0.0 && g < 3.0 && flareable(v))
            drawFlare(alternatingFlare(i), v.screenX, v.screenY, pixels, pitch);
    }
}
