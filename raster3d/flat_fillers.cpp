// The glow and solid fillers: one colour per face, added or depth-tested,
// and the colours themselves.
#include <algorithm>
#include <cmath>

#include "raster/bit_cast.h"
#include "raster/fixed_point.h"
#include "raster3d/glow_span_log.h"
#include "raster3d/raster_interface.h"
#include "raster3d/scan_convert.h"
#include "raster3d/span_loops.h"
#include "raster3d/triangle_setup.h"

namespace {

inline std::uint32_t channel(std::int32_t value) { return std::uint32_t(std::min(value, 255)); }

}  // namespace

// The edges and the normal stay in double: only the ratio is stored, once.
float facingRatio(const Vec3& a, const Vec3& b, const Vec3& c) {
    const double e1x = double(a.x) - b.x, e1y = double(a.y) - b.y, e1z = double(a.z) - b.z;
    const double e2x = double(c.x) - b.x, e2y = double(c.y) - b.y, e2z = double(c.z) - b.z;
    const double nx = e1y * e2z - e1z * e2y;
    const double ny = e1z * e2x - e1x * e2z;
    const double nz = e1x * e2y - e1y * e2x;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0.0)) return 0.0f;
    return float(nz / length);
}

Pixel glowColour(float facing) {
    if (!(facing > 0.0f)) return 0;
    const float k2 = facing * facing;
    const float k4 = k2 * k2;
    const float k6 = k2 * k4;
    const float k8 = k2 * k6;
    if (facing <= 1.0f) {
        // A ratio of a unit normal, the case that matters: the powers are at
        // most 1 and the channels at most 210. Added to 2^52, where doubles
        // lie 1 apart, such a value is rounded as nearestInt rounds it and
        // fills the low bits of the sum's mantissa; nothing to clamp.
        const auto rounded = [](double v) {
            return static_cast<std::uint32_t>(bitCast<std::uint64_t>(v + kIntegerSpacingOne));
        };
        return rounded(210.0 * k8) << 16 | rounded(190.0 * k6) << 8 | rounded(170.0 * k4);
    }
    return channel(nearestInt(210.0 * k8)) << 16 | channel(nearestInt(190.0 * k6)) << 8 |
           channel(nearestInt(170.0 * k4));
}

Pixel solidColour(float facing, Pixel baseColour) {
    if (!(facing > 0.0f)) return 0;
    const float k2 = facing * facing;
    const float k4 = k2 * k2;
    const auto lit = [&](int shift) {
        const double ch = double((baseColour >> shift) & 0xFFu);
        return channel(nearestInt(double(k2) * (ch + 255.0 * k4)) + 1) << shift;
    };
    return lit(16) | lit(8) | lit(0);
}

namespace {

// The glow fill, each span also handed to record(offset, count).
template <class Record>
void fillGlowSpans(const RasterFace& face, const RenderTarget& target, Pixel colour, Record record) {
    if (!passesFaceTests(face)) return;
    if (FaceGradients(face).area == 0.0) return;
    RasterPolygon<0> poly;
    if (!prepareFace(face, poly)) return;
    Pixel* const pixels = target.pixels;
    scanConvert<0, false>(poly, target.pitch, [=](std::ptrdiff_t rowStart, int xs, int count, const auto&) {
        glowSpan(pixels + rowStart + xs, count, colour);
        record(rowStart + xs, count);
    });
}

}  // namespace

void fillGlow(const RasterFace& face, const RenderTarget& target, Pixel colour) {
    fillGlowSpans(face, target, colour, [](std::ptrdiff_t, int) {});
}

void fillGlow(const RasterFace& face, const RenderTarget& target, Pixel colour, GlowSpanLog& log) {
    fillGlowSpans(face, target, colour, [&log, colour](std::ptrdiff_t offset, int count) {
        log.add(static_cast<std::int32_t>(offset), count, colour);
    });
}

void replayGlow(const GlowSpanLog& log, Pixel* pixels) {
    for (const GlowSpanLog::Span& s : log) glowSpan(pixels + s.offset, s.count, s.colour);
}

void fillSolid(const RasterFace& face, const RenderTarget& target, Pixel colour) {
    if (!target.depth) return;
    if (!passesFaceTests(face)) return;
    const FaceGradients gradients(face);
    if (gradients.area == 0.0) return;
    const float dz = gradients.perPixel(face.a.invDepth, face.b.invDepth, face.c.invDepth);
    RasterPolygon<0> poly;
    if (!prepareFace(face, poly)) return;
    Pixel* const pixels = target.pixels;
    float* const depth = target.depth;
    const float bias = target.depthBias;
    // z runs from the left edge's depth with no sub-pixel correction along x.
    scanConvert<0, true>(poly, target.pitch, [=](std::ptrdiff_t rowStart, int xs, int count, const auto& left) {
        solidSpan(pixels + rowStart + xs, depth + rowStart + xs, count, left.w + bias, dz, colour);
    });
}
