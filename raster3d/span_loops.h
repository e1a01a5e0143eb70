// The per-pixel loops of the four fillers: one span of n pixels from p (and
// its depth from d), left to right. The depth z starts at the left edge's
// value plus the bias and grows by dz after every pixel, tested or not.
#pragma once
#include <cstdint>
#include <cstring>

#include "raster/pixel.h"
#include "raster/pixel_ops.h"

// Two affine 16.16 map coordinates and their steps along the span.
struct MapCursor {
    std::uint32_t u, v, du, dv;
};

// The texel of two running 16.16 coordinates: the low byte of each integer
// part, so that coordinates wrap around the map (-0.5 reads column 255).
inline std::uint32_t texelIndex(std::uint32_t u, std::uint32_t v) { return ((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu); }

// Four pixels of addSaturate at once: each lane is one pixel, and the
// formula keeps every carry inside its lane.
using PixelQuad = std::uint32_t __attribute__((vector_size(16)));

inline PixelQuad addSaturateQuad(PixelQuad a, PixelQuad b) {
    const PixelQuad c = (a & 0xFEFEFEFFu) + (b & 0xFEFEFEFFu);
    const PixelQuad m = c & 0x01010100u;
    return c | (m - (m >> 7));
}

// Spans are short (four or five pixels on average), so a span of four or
// more goes in groups of four with the last group ending on the last pixel.
// That group may overlap the one before it; it is loaded before anything is
// stored, so an overlapped pixel gets the colour added once in either store.
inline void glowSpan(Pixel* p, int n, Pixel colour) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) p[i] = addSaturate(p[i], colour);
        return;
    }
    const PixelQuad add = {colour, colour, colour, colour};
    PixelQuad last;
    std::memcpy(&last, p + n - 4, sizeof last);
    for (int i = 0; i < n - 4; i += 4) {
        PixelQuad group;
        std::memcpy(&group, p + i, sizeof group);
        group = addSaturateQuad(group, add);
        std::memcpy(p + i, &group, sizeof group);
    }
    last = addSaturateQuad(last, add);
    std::memcpy(p + n - 4, &last, sizeof last);
}

// The depth-tested loops leave pixel and depth as they are where the test
// fails, which is seldom: each frame's raised bias lets nearly every pixel
// pass, so the test's branch is well predicted and no select is forced.
//
// The solid loop goes in groups of four as the glow loop does, its depths
// still taken one after the other.
using DepthQuad = float __attribute__((vector_size(16)));

inline void solidQuad(Pixel* p, float* d, const float* zs, PixelQuad fill, PixelQuad& pixels, DepthQuad& depths) {
    DepthQuad z;
    std::memcpy(&z, zs, sizeof z);
    const PixelQuad nearer = PixelQuad(z > depths);
    PixelQuad zBits, dBits;
    std::memcpy(&zBits, &z, sizeof z);
    std::memcpy(&dBits, &depths, sizeof depths);
    pixels = (nearer & fill) | (~nearer & pixels);
    dBits = (nearer & zBits) | (~nearer & dBits);
    std::memcpy(p, &pixels, sizeof pixels);
    std::memcpy(d, &dBits, sizeof dBits);
}

inline void solidSpan(Pixel* p, float* d, int n, float z, float dz, Pixel colour) {
    if (n < 4) {
        for (int i = 0; i < n; ++i, z += dz) {
            const bool nearer = z > d[i];
            p[i] = nearer ? colour : p[i];
            d[i] = nearer ? z : d[i];
        }
        return;
    }
    const PixelQuad fill = {colour, colour, colour, colour};
    PixelQuad lastPixels;
    DepthQuad lastDepths;
    std::memcpy(&lastPixels, p + n - 4, sizeof lastPixels);
    std::memcpy(&lastDepths, d + n - 4, sizeof lastDepths);
    // zs holds the depths of the group just done, then the four after it.
    float zs[8];
    int i = 0;
    for (; i < n - 4; i += 4) {
        for (int k = 0; k < 4; ++k, z += dz) zs[k] = z;
        PixelQuad pixels;
        DepthQuad depths;
        std::memcpy(&pixels, p + i, sizeof pixels);
        std::memcpy(&depths, d + i, sizeof depths);
        solidQuad(p + i, d + i, zs, fill, pixels, depths);
    }
    for (int k = 4; k < 8; ++k, z += dz) zs[k] = z;
    solidQuad(p + n - 4, d + n - 4, zs + (n - i), fill, lastPixels, lastDepths);
}

// The mapped loops walk their coordinates in locals and their pixels by
// pointer: written over MapCursor members and an index, the loops kept
// reloading steps and pointers from the stack for every pixel.

// Tested against depth, never written: light adds onto the nearest surface.
inline void lightMappedSpan(Pixel* p, const float* d, int n, float z, float dz, MapCursor uv, const Pixel* map) {
    std::uint32_t u = uv.u, v = uv.v;
    for (Pixel* const end = p + n; p != end; ++p, ++d, z += dz) {
        const Pixel texel = map[texelIndex(u, v)];
        u += uv.du;
        v += uv.dv;
        const Pixel lit = addSaturate(*p, texel);
        *p = z > *d ? lit : *p;
    }
}

// Opaque: what lands on a pixel depends only on the two texels and the test.
inline void texturedEnvSpan(Pixel* p, float* d, int n, float z, float dz, MapCursor uv, MapCursor st,
                            const Pixel* texture, const Pixel* envMap) {
    std::uint32_t u = uv.u, v = uv.v, s = st.u, t = st.v;
    for (Pixel* const end = p + n; p != end; ++p, ++d, z += dz) {
        const Pixel surface = texture[texelIndex(u, v)];
        const Pixel light = envMap[texelIndex(s, t)];
        u += uv.du;
        v += uv.dv;
        s += st.du;
        t += st.dv;
        const bool nearer = z > *d;
        const Pixel lit = addSaturate(light, surface);
        *p = nearer ? lit : *p;
        *d = nearer ? z : *d;
    }
}
