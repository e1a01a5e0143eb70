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

// The map coordinates in the order they travel with a vertex.
constexpr float Vertex::*kMapCoords[4] = {&Vertex::u, &Vertex::v, &Vertex::s, &Vertex::t};

// What a mapped face keeps for its spans: the depth buffer and the per-pixel
// steps of the depth and of its first kCoords map coordinates (16.16).
template <int kCoords>
struct MapSteps {
    float* depth;
    float dz;
    std::int32_t coords[kCoords];
};

// The depth, area and clip part of the face set-up, after the corners have
// their coordinates; false when the face draws nothing.
template <int kCoords>
bool prepareMapped(const Face& face, MapSteps<kCoords>& steps, RasterPolygon<kCoords>& poly) {
    steps.depth = depthBuffer.values;
    if (!steps.depth) return false;
    const FaceGradients g(face);
    if (g.area == 0.0) return false;
    const double perArea = 65536.0 / g.area;
    for (int k = 0; k < kCoords; ++k) {
        float Vertex::*const q = kMapCoords[k];
        steps.coords[k] = nearestInt(g.numerator(face.a->*q, face.b->*q, face.c->*q) * perArea);
    }
    steps.dz = g.perPixel(face.a->invDepth, face.b->invDepth, face.c->invDepth);
    return prepareFace(face, poly);
}

// Map coordinate k at the span's first pixel column: the left edge's value
// carried across the prestep from the edge to that column.
template <class Walker>
inline std::uint32_t spanStart(const Walker& left, int xs, int k, std::int32_t step) {
    const auto prestep = static_cast<std::int32_t>((static_cast<std::uint32_t>(xs) << 16) -
                                                   static_cast<std::uint32_t>(left.x));
    return std::uint32_t(wrapAdd(left.coords[k], fixMul(prestep, step)));
}

}  // namespace

void fillLightMapped(const Face& face, Pixel* pixels, int pitch, const Texture256& map) {
    if (!passesFaceTests(face)) return;
    // The corners take their coordinates even when the face turns out to have no area.
    for (Vertex* v : {face.a, face.b, face.c}) {
        v->u = normalCoord(v->viewNormal.x);
        v->v = normalCoord(v->viewNormal.y);
    }
    MapSteps<2> steps;
    RasterPolygon<2> poly;
    if (!prepareMapped(face, steps, poly)) return;
    const float bias = depthBuffer.bias;
    const Pixel* const texels = map.texels;
    // Tested against depth but never written: the light adds onto whatever
    // surface of this frame lies nearest.
    scanConvert<2, true>(poly, pixels, pitch, [=](Pixel* line, int row, int xs, int count, const auto& left) {
        const float dz = steps.dz;
        const std::int32_t dudx = steps.coords[0], dvdx = steps.coords[1];
        std::uint32_t u = spanStart(left, xs, 0, dudx);
        std::uint32_t v = spanStart(left, xs, 1, dvdx);
        Pixel* p = line + xs;
        const float* d = steps.depth + row * kFrameWidth + xs;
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
    MapSteps<4> steps;
    RasterPolygon<4> poly;
    if (!prepareMapped(face, steps, poly)) return;
    const float bias = depthBuffer.bias;
    const Pixel* const surface = texture.texels;
    const Pixel* const light = envMap.texels;
    // Opaque: what lands on a pixel depends only on the two texels and the depth test.
    scanConvert<4, true>(poly, pixels, pitch, [=](Pixel* line, int row, int xs, int count, const auto& left) {
        const float dz = steps.dz;
        const std::int32_t dudx = steps.coords[0], dvdx = steps.coords[1];
        const std::int32_t dsdx = steps.coords[2], dtdx = steps.coords[3];
        std::uint32_t u = spanStart(left, xs, 0, dudx);
        std::uint32_t v = spanStart(left, xs, 1, dvdx);
        std::uint32_t s = spanStart(left, xs, 2, dsdx);
        std::uint32_t t = spanStart(left, xs, 3, dtdx);
        Pixel* p = line + xs;
        float* d = steps.depth + row * kFrameWidth + xs;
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
