// The light-mapped and textured-environment fillers: 256x256 maps read per
// pixel with affine 16.16 coordinates, behind the depth buffer.
#include <cstdint>
#include <initializer_list>

#include "mesh/mesh_records.h"
#include "raster/pixel_ops.h"
#include "raster3d/fillers.h"
#include "raster3d/scan_convert.h"
#include "raster3d/triangle_setup.h"

namespace {

// A view-normal component as a map coordinate in texels: the map's centre for
// a normal facing the viewer, 1 and 255 at the extremes.
inline float normalCoord(float n) { return float(128.0 + 127.0 * double(n)); }

// The texel of two running 16.16 coordinates: the low byte of each integer
// part, so that coordinates wrap around the map (-0.5 reads column 255).
inline std::uint32_t texelIndex(std::uint32_t u, std::uint32_t v) { return ((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu); }

inline std::int32_t mapStep(const FaceGradients& g, double perArea, float qa, float qb, float qc) {
    return nearestInt(g.numerator(qa, qb, qc) * perArea);
}

// The prestep from the left edge to the first pixel column of a span.
inline std::int32_t columnPrestep(int xs, std::int32_t leftX) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(xs) << 16) - static_cast<std::uint32_t>(leftX));
}

}  // namespace

void fillLightMapped(const Face& face, Pixel* pixels, int pitch, const Texture256& map) {
    if (!passesFaceTests(face)) return;
    // The corners take their coordinates even when the face turns out to have no area.
    for (Vertex* v : {face.a, face.b, face.c}) {
        v->u = normalCoord(v->viewNormal.x);
        v->v = normalCoord(v->viewNormal.y);
    }
    float* const depth = depthBuffer.values;
    if (!depth) return;
    const FaceGradients g(face);
    if (g.area == 0.0) return;
    const double perArea = 65536.0 / g.area;
    const std::int32_t dudx = mapStep(g, perArea, face.a->u, face.b->u, face.c->u);
    const std::int32_t dvdx = mapStep(g, perArea, face.a->v, face.b->v, face.c->v);
    const float dz = g.perPixel(face.a->invDepth, face.b->invDepth, face.c->invDepth);
    RasterPolygon<2> poly;
    if (!prepareFace(face, poly)) return;
    const float bias = depthBuffer.bias;
    const Pixel* const texels = map.texels;
    // Tested against depth but never written: the light adds onto whatever
    // surface of this frame lies nearest.
    scanConvert<2, true>(poly, pixels, pitch, [=](Pixel* line, int row, int xs, int count, const auto& left) {
        const std::int32_t prestep = columnPrestep(xs, left.x);
        std::uint32_t u = std::uint32_t(wrapAdd(left.coords[0], fixMul(prestep, dudx)));
        std::uint32_t v = std::uint32_t(wrapAdd(left.coords[1], fixMul(prestep, dvdx)));
        Pixel* p = line + xs;
        const float* d = depth + row * kFrameWidth + xs;
        float z = left.w + bias;
        for (int i = 0; i < count; ++i) {
            if (z > d[i]) p[i] = addSaturate(p[i], texels[texelIndex(u, v)]);
            z += dz;
            u += std::uint32_t(dudx);
            v += std::uint32_t(dvdx);
        }
    });
}

void fillTexturedEnv(const Face& face, Pixel* pixels, int pitch, const Texture256& texture,
                     const Texture256& envMap) {
    if (!passesFaceTests(face)) return;
    // u, v are the face's own pairs, set by the caller; s, t come from the normals.
    for (Vertex* v : {face.a, face.b, face.c}) {
        v->s = normalCoord(v->viewNormal.x);
        v->t = normalCoord(v->viewNormal.y);
    }
    float* const depth = depthBuffer.values;
    if (!depth) return;
    const FaceGradients g(face);
    if (g.area == 0.0) return;
    const double perArea = 65536.0 / g.area;
    const std::int32_t dudx = mapStep(g, perArea, face.a->u, face.b->u, face.c->u);
    const std::int32_t dvdx = mapStep(g, perArea, face.a->v, face.b->v, face.c->v);
    const std::int32_t dsdx = mapStep(g, perArea, face.a->s, face.b->s, face.c->s);
    const std::int32_t dtdx = mapStep(g, perArea, face.a->t, face.b->t, face.c->t);
    const float dz = g.perPixel(face.a->invDepth, face.b->invDepth, face.c->invDepth);
    RasterPolygon<4> poly;
    if (!prepareFace(face, poly)) return;
    const float bias = depthBuffer.bias;
    const Pixel* const surface = texture.texels;
    const Pixel* const light = envMap.texels;
    // Opaque: what lands on a pixel depends only on the two texels and the depth test.
    scanConvert<4, true>(poly, pixels, pitch, [=](Pixel* line, int row, int xs, int count, const auto& left) {
        const std::int32_t prestep = columnPrestep(xs, left.x);
        std::uint32_t u = std::uint32_t(wrapAdd(left.coords[0], fixMul(prestep, dudx)));
        std::uint32_t v = std::uint32_t(wrapAdd(left.coords[1], fixMul(prestep, dvdx)));
        std::uint32_t s = std::uint32_t(wrapAdd(left.coords[2], fixMul(prestep, dsdx)));
        std::uint32_t t = std::uint32_t(wrapAdd(left.coords[3], fixMul(prestep, dtdx)));
        Pixel* p = line + xs;
        float* d = depth + row * kFrameWidth + xs;
        float z = left.w + bias;
        for (int i = 0; i < count; ++i) {
            if (z > d[i]) {
                p[i] = addSaturate(light[texelIndex(s, t)], surface[texelIndex(u, v)]);
                d[i] = z;
            }
            z += dz;
            u += std::uint32_t(dudx);
            v += std::uint32_t(dvdx);
            s += std::uint32_t(dsdx);
            t += std::uint32_t(dtdx);
        }
    });
}
