// The seven ways an object is drawn: four face fillers, wire edges, the flare
// chain and the vertex flares. No sorting: storage order, and visibility left
// to the fillers' facing, near and depth tests. Each face goes to its filler
// as a RasterFace built here, with the map coordinates that filler reads.
#include <algorithm>
#include <cmath>

#include "raster/sprite_set.h"
#include "raster3d/flat_colours.h"
#include "raster3d/raster_interface.h"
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

// A view-normal component as a map coordinate in texels: the map's centre for
// a normal facing the viewer, 1 and 255 at the extremes.
inline float normalCoord(float n) { return float(128.0 + 127.0 * double(n)); }

// A corner with no map coordinates, or with the pair (u, v) and, for the
// environment map, the pair its view normal addresses as (s, t).
inline RasterCorner corner(const Vertex& v) {
    return {v.screenX, v.screenY, v.depth, v.invDepth, {0.0f, 0.0f, 0.0f, 0.0f}, v.outcode};
}
inline RasterCorner lightCorner(const Vertex& v) {
    return {v.screenX, v.screenY, v.depth, v.invDepth,
            {normalCoord(v.viewNormal.x), normalCoord(v.viewNormal.y), 0.0f, 0.0f}, v.outcode};
}
inline RasterCorner texturedCorner(const Vertex& v, TexCoord uv) {
    return {v.screenX, v.screenY, v.depth, v.invDepth,
            {uv.u, uv.v, normalCoord(v.viewNormal.x), normalCoord(v.viewNormal.y)}, v.outcode};
}

inline RasterFace flatFace(const Face& f) { return {corner(*f.a), corner(*f.b), corner(*f.c)}; }

// The facing ratio only for faces the filler will not refuse at once.
inline float facingOf(const Face& f) { return facingRatio(f.a->view, f.b->view, f.c->view); }

}  // namespace

void Object3D::drawGlow(const RenderTarget& target, int limit) const {
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Face& f = faces[i];
        if (!projectable(f)) continue;
        const RasterFace face = flatFace(f);
        // A face turned away still covers its pixels, adding 0.
        if (passesFaceTests(face)) fillGlow(face, target, glowColour(facingOf(f)));
    }
}

void Object3D::drawSolid(const RenderTarget& target, int limit) const {
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Face& f = faces[i];
        if (!projectable(f)) continue;
        const RasterFace face = flatFace(f);
        // A face turned away is drawn black, and still writes depth.
        if (passesFaceTests(face)) fillSolid(face, target, solidColour(facingOf(f), kSolidBase));
    }
}

void Object3D::drawLightMapped(const RenderTarget& target, int limit) const {
    if (!lightMap) return;
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Face& f = faces[i];
        if (projectable(f)) fillLightMapped({lightCorner(*f.a), lightCorner(*f.b), lightCorner(*f.c)}, target, *lightMap);
    }
}

void Object3D::drawTexturedEnv(const RenderTarget& target, int limit) const {
    if (!texture || !envMap) return;
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Face& f = faces[i];
        // A corner shared across the texture seam takes this face's own pair.
        if (projectable(f))
            fillTexturedEnv({texturedCorner(*f.a, f.uvA), texturedCorner(*f.b, f.uvB), texturedCorner(*f.c, f.uvC)},
                            target, *texture, *envMap);
    }
}

void Object3D::drawWire(const RenderTarget& target, int limit, const Pixel* frontRamp, const Pixel* backRamp) const {
    const int n = countInRange(faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& a = *faces[i].a;
        const Vertex& b = *faces[i].b;
        const Vertex& c = *faces[i].c;
        if (!(a.depth > 1.0f && b.depth > 1.0f && c.depth > 1.0f)) continue;
        if (!projectable(faces[i])) continue;
        const double cross = screenCross(a.screenX, a.screenY, b.screenX, b.screenY, c.screenX, c.screenY);
        const Pixel* ramp = cross >= 0.0 ? frontRamp : backRamp;
        // Edge a-b is left to the neighbouring face.
        drawAntialiasedLine(target, b.screenX, b.screenY, c.screenX, c.screenY, ramp);
        drawAntialiasedLine(target, c.screenX, c.screenY, a.screenX, a.screenY, ramp);
    }
}

void Object3D::drawChain(const RenderTarget& target, int limit, const Pixel* ramp) const {
    const int n = countInRange(vertexCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        // The cool halo marks the object's last vertex, not the last one drawn.
        const Sprite& sprite = i == 0 ? haloWarm
                             : i == vertexCount - 1 ? haloCool
                             : alternatingFlare(i);
        if (flareable(v)) drawFlare(sprite, v.screenX, v.screenY, target.pixels, target.pitch);
        if (i < n - 1) {
            const Vertex& next = vertices[i + 1];
            if (flareable(v) && flareable(next))
                drawAntialiasedLine(target, v.screenX, v.screenY, next.screenX, next.screenY, ramp);
        }
    }
}

void Object3D::drawVertexFlares(const RenderTarget& target, int limit, float k) const {
    const int n = countInRange(vertexCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        const double g = double(v.invDepth) * v.invDepth * k;
        if (g > 0.0 && g < 3.0 && flareable(v))
            drawFlare(alternatingFlare(i), v.screenX, v.screenY, target.pixels, target.pitch);
    }
}
