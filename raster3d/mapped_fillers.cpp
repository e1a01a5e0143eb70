// The light-mapped and textured-environment fillers: 256x256 maps read per
// pixel with affine 16.16 coordinates, behind the depth buffer.
#include <cstddef>
#include <cstdint>

#include "raster3d/raster_interface.h"
#include "raster3d/scan_convert.h"
#include "raster3d/span_loops.h"
#include "raster3d/triangle_setup.h"

namespace {

// What a mapped face keeps for its spans: the per-pixel steps of the depth and
// of its first kCoords map coordinates (16.16), the latter also packed in pairs.
template <int kCoords>
struct MapSteps {
    float dz;
    std::int32_t coords[kCoords];
    std::uint64_t pairs[kCoords / 2];
};

// The area, step and clip part of the set-up of a face that has passed the
// face tests; false when the face draws nothing.
template <int kCoords>
bool prepareMapped(const RasterFace& face, const RenderTarget& target, MapSteps<kCoords>& steps,
                   RasterPolygon<kCoords>& poly) {
    if (!target.depth) return false;
    const FaceGradients g(face);
    if (g.area == 0.0) return false;
    const double perArea = 65536.0 / g.area;
    for (int k = 0; k < kCoords; ++k)
        steps.coords[k] = nearestInt(g.numerator(face.a.coords[k], face.b.coords[k], face.c.coords[k]) * perArea);
    for (int j = 0; j < kCoords / 2; ++j)
        steps.pairs[j] = packCoords(std::uint32_t(steps.coords[2 * j]), std::uint32_t(steps.coords[2 * j + 1]));
    steps.dz = g.perPixel(face.a.invDepth, face.b.invDepth, face.c.invDepth);
    return prepareFace(face, poly);
}

// Map coordinates 2j and 2j + 1 at the span's first pixel column: the left
// edge's values carried across the prestep from the edge to that column.
template <int kCoords, class Walker>
inline MapCursor spanStart(const Walker& left, int xs, int j, const MapSteps<kCoords>& steps) {
    const auto prestep = static_cast<std::int32_t>((static_cast<std::uint32_t>(xs) << 16) -
                                                   static_cast<std::uint32_t>(left.x));
    const std::uint64_t carried = packCoords(std::uint32_t(fixMul(prestep, steps.coords[2 * j])),
                                             std::uint32_t(fixMul(prestep, steps.coords[2 * j + 1])));
    return {left.pairs[j] + carried, steps.pairs[j]};
}

}  // namespace

void fillLightMapped(const RasterFace& face, const RenderTarget& target, const Texture256& map) {
    if (passesFaceTests(face)) fillLightMappedTested(face, target, map);
}

void fillTexturedEnv(const RasterFace& face, const RenderTarget& target, const Texture256& texture,
                     const Texture256& envMap) {
    if (passesFaceTests(face)) fillTexturedEnvTested(face, target, texture, envMap);
}

void fillLightMappedTested(const RasterFace& face, const RenderTarget& target, const Texture256& map) {
    MapSteps<2> steps;
    RasterPolygon<2> poly;
    if (!prepareMapped(face, target, steps, poly)) return;
    Pixel* const pixels = target.pixels;
    const float* const depth = target.depth;
    const float bias = target.depthBias;
    const Pixel* const texels = map.texels;
    scanConvert<2, true>(poly, target.pitch, [=](std::ptrdiff_t rowStart, int xs, int count, const auto& left) {
        lightMappedSpan(pixels + rowStart + xs, depth + rowStart + xs, count, left.w + bias, steps.dz,
                        spanStart(left, xs, 0, steps), texels);
    });
}

void fillTexturedEnvTested(const RasterFace& face, const RenderTarget& target, const Texture256& texture,
                           const Texture256& envMap) {
    MapSteps<4> steps;
    RasterPolygon<4> poly;
    if (!prepareMapped(face, target, steps, poly)) return;
    Pixel* const pixels = target.pixels;
    float* const depth = target.depth;
    const float bias = target.depthBias;
    const Pixel* const surface = texture.texels;
    const Pixel* const light = envMap.texels;
    scanConvert<4, true>(poly, target.pitch, [=](std::ptrdiff_t rowStart, int xs, int count, const auto& left) {
        texturedEnvSpan(pixels + rowStart + xs, depth + rowStart + xs, count, left.w + bias, steps.dz,
                        spanStart(left, xs, 0, steps), spanStart(left, xs, 1, steps), surface, light);
    });
}
