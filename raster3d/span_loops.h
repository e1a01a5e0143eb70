// The per-pixel loops of the four fillers: one span of n pixels from p (and
// its depth from d), left to right. The depth z starts at the left edge's
// value plus the bias and grows by dz after every pixel, tested or not.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "raster/pixel_ops.h"

// Two affine 16.16 map coordinates and their steps along the span.
struct MapCursor {
    std::uint32_t u, v, du, dv;
};

// The texel of two running 16.16 coordinates: the low byte of each integer
// part, so that coordinates wrap around the map (-0.5 reads column 255).
inline std::uint32_t texelIndex(std::uint32_t u, std::uint32_t v) { return ((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu); }

inline Pixel texelAt(const Pixel* map, MapCursor& c) {
    const Pixel texel = map[texelIndex(c.u, c.v)];
    c.u += c.du;
    c.v += c.dv;
    return texel;
}

inline void glowSpan(Pixel* p, int n, Pixel colour) {
    for (int i = 0; i < n; ++i) p[i] = addSaturate(p[i], colour);
}

// The depth-tested loops store every pixel and depth, the old value where the
// test fails: a select instead of a branch the depths make unpredictable.
inline void solidSpan(Pixel* p, float* d, int n, float z, float dz, Pixel colour) {
    for (int i = 0; i < n; ++i, z += dz) {
        const bool nearer = z > d[i];
        p[i] = nearer ? colour : p[i];
        d[i] = nearer ? z : d[i];
    }
}

// Tested against depth, never written: light adds onto the nearest surface.
inline void lightMappedSpan(Pixel* p, const float* d, int n, float z, float dz, MapCursor uv, const Pixel* map) {
    for (int i = 0; i < n; ++i, z += dz) {
        const Pixel texel = texelAt(map, uv);
        const Pixel lit = addSaturate(p[i], texel);
        p[i] = z > d[i] ? lit : p[i];
    }
}

// Opaque: what lands on a pixel depends only on the two texels and the test.
inline void texturedEnvSpan(Pixel* p, float* d, int n, float z, float dz, MapCursor uv, MapCursor st,
                            const Pixel* texture, const Pixel* envMap) {
    for (int i = 0; i < n; ++i, z += dz) {
        const Pixel surface = texelAt(texture, uv);
        const Pixel light = texelAt(envMap, st);
        const bool nearer = z > d[i];
        const Pixel lit = addSaturate(light, surface);
        p[i] = nearer ? lit : p[i];
        d[i] = nearer ? z : d[i];
    }
}
