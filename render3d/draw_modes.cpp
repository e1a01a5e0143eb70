// The seven ways an object is drawn: four face fillers, wire edges, the flare
// chain and the vertex flares. No sorting: storage order, and visibility left
// to the fillers' facing, near and depth tests. Each face goes to its filler
// as a RasterFace built here, with the map coordinates that filler reads.
#include <algorithm>
#include <cmath>

#include "raster/sprite_set.h"
#include "raster3d/line_ramp.h"
#include "raster3d/raster_interface.h"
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

inline const Sprite& alternatingFlare(const SpriteSet& sprites, int i) {
    return (i & 1) ? sprites.flareBlue : sprites.flareAmber;
}

// A view-normal component as a map coordinate in texels: the map's centre for
// a normal facing the viewer, 1 and 255 at the extremes.
inline float normalCoord(float n) { return float(128.0 + 127.0 * double(n)); }

// A corner as the rasterizer sees it, its map coordinates still 0.
inline RasterCorner corner(const Vertex& v) {
    return {v.screenX, v.screenY, v.depth, v.invDepth, {0.0f, 0.0f, 0.0f, 0.0f}, v.outcode};
}

// Coordinates k and k + 1 of the corner: the pair its view normal addresses.
inline void setNormalPair(RasterCorner& c, const Vertex& v, int k) {
    c.coords[k] = normalCoord(v.viewNormal.x);
    c.coords[k + 1] = normalCoord(v.viewNormal.y);
}

inline void setPair(RasterCorner& c, TexCoord uv) {
    c.coords[0] = uv.u;
    c.coords[1] = uv.v;
}

inline RasterFace flatFace(const Face& f) { return {corner(*f.a), corner(*f.b), corner(*f.c)}; }

inline float facingOf(const Face& f) { return facingRatio(f.a->view, f.b->view, f.c->view); }

// Hands each face in range that its filler will not refuse at once to
// draw(mesh face, raster face without map coordinates).
template <class Draw>
void forEachDrawnFace(const Object3D& object, int limit, Draw draw) {
    const int n = countInRange(object.faceCount, limit);
    for (int i = 0; i < n; ++i) {
        const Face& f = object.faces[i];
        // A face turned away, the first the face tests refuse, is found before
        // its corners are copied; the tests refuse a corner off any finite
        // position too.
        if (screenCross(f.a->screenX, f.a->screenY, f.b->screenX, f.b->screenY, f.c->screenX, f.c->screenY) < 0.0)
            continue;
        RasterFace face = flatFace(f);
        if (passesFaceTests(face)) draw(f, face);
    }
}

}  // namespace

void Object3D::drawGlow(const RenderTarget& target, int limit, GlowSpanLog* log) const {
    // A face turned away still covers its pixels, adding 0.
    forEachDrawnFace(*this, limit, [&](const Face& f, const RasterFace& face) {
        const Pixel colour = glowColour(facingOf(f));
        if (log) fillGlow(face, target, colour, *log);
        else fillGlow(face, target, colour);
    });
}

void Object3D::drawSolid(const RenderTarget& target, int limit) const {
    // A face turned away is drawn black, and still writes depth.
    forEachDrawnFace(*this, limit, [&](const Face& f, const RasterFace& face) {
        fillSolid(face, target, solidColour(facingOf(f), kSolidBase));
    });
}

void Object3D::drawLightMapped(const RenderTarget& target, int limit) const {
    if (!lightMap) return;
    forEachDrawnFace(*this, limit, [&](const Face& f, RasterFace& face) {
        setNormalPair(face.a, *f.a, 0);
        setNormalPair(face.b, *f.b, 0);
        setNormalPair(face.c, *f.c, 0);
        fillLightMappedTested(face, target, *lightMap);
    });
}

void Object3D::drawTexturedEnv(const RenderTarget& target, int limit) const {
    if (!texture || !envMap) return;
    forEachDrawnFace(*this, limit, [&](const Face& f, RasterFace& face) {
        // A corner shared across the texture seam takes this face's own pair.
        setPair(face.a, f.uvA);
        setPair(face.b, f.uvB);
        setPair(face.c, f.uvC);
        setNormalPair(face.a, *f.a, 2);
        setNormalPair(face.b, *f.b, 2);
        setNormalPair(face.c, *f.c, 2);
        fillTexturedEnvTested(face, target, *texture, *envMap);
    });
}

void Object3D::drawWire(const RenderTarget& target, int limit, const Pixel* frontRamp, const Pixel* backRamp) const {
    const int n = countInRange(faceCount, limit);
    if (n == 0) return;
    // The ramps by index, back then front: a mesh's faces turn either way
    // unpredictably, and a branch on it would often be mispredicted.
    const LineRamp ramps[2] = {lineRampOf(backRamp), lineRampOf(frontRamp)};
    // The faces' lines go to the drawer a batch at a time, in face order.
    constexpr int kBatch = 128;
    RampedLine batch[kBatch];
    int queued = 0;
    const auto queue = [&](float x0, float y0, float x1, float y1, const LineRamp& ramp) {
        batch[queued++] = {x0, y0, x1, y1, &ramp};
        if (queued == kBatch) {
            drawAntialiasedLines(target, batch, queued);
            queued = 0;
        }
    };
    for (int i = 0; i < n; ++i) {
        const Vertex& a = *faces[i].a;
        const Vertex& b = *faces[i].b;
        const Vertex& c = *faces[i].c;
        // Edge a-b is left to the neighbouring face. An edge with both ends
        // beyond one window edge is one the line drawer would refuse.
        const bool drawBC = !(b.outcode & c.outcode), drawCA = !(c.outcode & a.outcode);
        if (!(drawBC || drawCA)) continue;
        if (!(a.depth > 1.0f && b.depth > 1.0f && c.depth > 1.0f)) continue;
        if (!projectable(faces[i])) continue;
        const double cross = screenCross(a.screenX, a.screenY, b.screenX, b.screenY, c.screenX, c.screenY);
        const LineRamp& ramp = ramps[cross >= 0.0];
        if (drawBC) queue(b.screenX, b.screenY, c.screenX, c.screenY, ramp);
        if (drawCA) queue(c.screenX, c.screenY, a.screenX, a.screenY, ramp);
    }
    drawAntialiasedLines(target, batch, queued);
}

void Object3D::drawChain(const RenderTarget& target, int limit, const Pixel* ramp,
                         const SpriteSet& sprites) const {
    const int n = countInRange(vertexCount, limit);
    if (n == 0) return;
    const LineRamp lineRamp = lineRampOf(ramp);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        // The cool halo marks the object's last vertex, not the last one drawn.
        const Sprite& sprite = i == 0 ? sprites.haloWarm
                             : i == vertexCount - 1 ? sprites.haloCool
                             : alternatingFlare(sprites, i);
        if (flareable(v)) drawFlare(sprite, v.screenX, v.screenY, target.pixels, target.pitch);
        if (i < n - 1) {
            const Vertex& next = vertices[i + 1];
            if (flareable(v) && flareable(next))
                drawAntialiasedLine(target, v.screenX, v.screenY, next.screenX, next.screenY, lineRamp);
        }
    }
}

void Object3D::drawVertexFlares(const RenderTarget& target, int limit, float k,
                                const SpriteSet& sprites) const {
    const int n = countInRange(vertexCount, limit);
    for (int i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        const double g = double(v.invDepth) * v.invDepth * k;
        if (g > 0.0 && g < 3.0 && flareable(v))
            drawFlare(alternatingFlare(sprites, i), v.screenX, v.screenY, target.pixels, target.pitch);
    }
}
