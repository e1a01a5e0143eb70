// The per-pixel loops of the four fillers: one span of n pixels from p (and
// its depth from d), left to right. The depth z starts at the left edge's
// value plus the bias and grows by dz after every pixel, tested or not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "raster/pixel.h"
#include "raster/pixel_ops.h"
#include "raster3d/coord_pairs.h"

// Two affine 16.16 map coordinates at the span's first pixel and their step
// per pixel, each pair packed as packCoords packs it.
struct MapCursor {
    std::uint64_t uv, step;
};

// Each loop has its plain form, one pixel at a time, and its fast form
// (Loops::lanes); the fillers run the form of kLoops.

// Spans are short (four or five pixels on average), so in the fast form a
// span of four or more goes in groups of four with the last group ending on
// the last pixel. That group may overlap the one before it; it is loaded
// before anything is stored, so an overlapped pixel gets the colour added
// once in either store. Two or three pixels go the same way as two pairs.
template <Loops kForm = kLoops>
inline void glowSpan(Pixel* p, int n, Pixel colour) {
    if constexpr (kForm == Loops::plain) {
        for (int i = 0; i < n; ++i) p[i] = addSaturate(p[i], colour);
        return;
    }
    if (n < 4) {
        if (n == 1) {
            p[0] = addSaturate(p[0], colour);
            return;
        }
        const PixelPair add = {colour, colour};
        const PixelPair first = loadPair(p), last = loadPair(p + n - 2);
        storePair(p, addSaturateQuad(first, add));
        storePair(p + n - 2, addSaturateQuad(last, add));
        return;
    }
    const PixelQuad add = {colour, colour, colour, colour};
    const PixelQuad last = loadPixels(p + n - 4);
    for (int i = 0; i < n - 4; i += 4) storePixels(p + i, addSaturateQuad(loadPixels(p + i), add));
    storePixels(p + n - 4, addSaturateQuad(last, add));
}

// The depth-tested loops leave pixel and depth as they are where the test
// fails, which is seldom: each frame's raised bias lets nearly every pixel
// pass. A span of four or more goes in groups of four as the glow loop's
// does, each group tested and selected at once; the depths are still summed
// one after the other, and a map coordinate at pixel i is its start plus i
// steps, as the walk one pixel at a time gives in wrapping arithmetic.
using DepthQuad = float __attribute__((vector_size(16)));

inline DepthQuad loadDepths(const float* d) {
    DepthQuad q;
    std::memcpy(&q, d, sizeof q);
    return q;
}
// All ones in the lanes of the mask, b in the others.
inline PixelQuad selectQuad(PixelQuad mask, PixelQuad a, PixelQuad b) { return (mask & a) | (~mask & b); }

// Where the four depths zs are nearer than the stored ones: stores them there.
inline PixelQuad testAndStoreDepths(float* d, const float* zs, DepthQuad depths) {
    const DepthQuad z = loadDepths(zs);
    const PixelQuad nearer = PixelQuad(z > depths);
    PixelQuad zBits, dBits;
    std::memcpy(&zBits, &z, sizeof z);
    std::memcpy(&dBits, &depths, sizeof depths);
    dBits = selectQuad(nearer, zBits, dBits);
    std::memcpy(d, &dBits, sizeof dBits);
    return nearer;
}
inline PixelQuad nearerMask(const float* zs, DepthQuad depths) { return PixelQuad(loadDepths(zs) > depths); }

// Calls group(i, zs, pixels, depths) for the groups at i = 0, 4, ... and
// last at n - 4 (n >= 4), with the depths to test at zs[0..3] and the pixels
// and depths found there. The last group's are loaded before any group runs.
template <class Group>
inline void depthTestedGroups(const Pixel* p, const float* d, int n, float z, float dz, Group&& group) {
    const PixelQuad lastPixels = loadPixels(p + n - 4);
    const DepthQuad lastDepths = loadDepths(d + n - 4);
    // The depths of the group just done, then of the four after it.
    float zs[8];
    int i = 0;
    for (; i < n - 4; i += 4) {
        for (int k = 0; k < 4; ++k, z += dz) zs[k] = z;
        group(i, zs, loadPixels(p + i), loadDepths(d + i));
    }
    for (int k = 4; k < 8; ++k, z += dz) zs[k] = z;
    group(n - 4, zs + (n - i), lastPixels, lastDepths);
}

// Four texels from the pair uv stepping by step.
inline PixelQuad texelQuad(const Pixel* map, std::uint64_t uv, std::uint64_t step) {
    PixelQuad q;
    for (int k = 0; k < 4; ++k, uv += step) q[k] = map[pairTexelIndex(uv)];
    return q;
}

template <Loops kForm = kLoops>
inline void solidSpan(Pixel* p, float* d, int n, float z, float dz, Pixel colour) {
    if (kForm == Loops::plain || n < 4) {
        for (int i = 0; i < n; ++i, z += dz) {
            const bool nearer = z > d[i];
            p[i] = nearer ? colour : p[i];
            d[i] = nearer ? z : d[i];
        }
        return;
    }
    const PixelQuad fill = {colour, colour, colour, colour};
    depthTestedGroups(p, d, n, z, dz, [=](int i, const float* zs, PixelQuad pixels, DepthQuad depths) {
        storePixels(p + i, selectQuad(testAndStoreDepths(d + i, zs, depths), fill, pixels));
    });
}

// Tested against depth, never written: light adds onto the nearest surface.
template <Loops kForm = kLoops>
inline void lightMappedSpan(Pixel* p, const float* d, int n, float z, float dz, MapCursor uv, const Pixel* map) {
    if (kForm == Loops::plain || n < 4) {
        std::uint64_t at = uv.uv;
        for (Pixel* const end = p + n; p != end; ++p, ++d, z += dz) {
            const Pixel texel = map[pairTexelIndex(at)];
            at += uv.step;
            const Pixel lit = addSaturate(*p, texel);
            *p = z > *d ? lit : *p;
        }
        return;
    }
    depthTestedGroups(p, d, n, z, dz, [=](int i, const float* zs, PixelQuad pixels, DepthQuad depths) {
        const PixelQuad texels = texelQuad(map, uv.uv + std::uint64_t(i) * uv.step, uv.step);
        storePixels(p + i, selectQuad(nearerMask(zs, depths), addSaturateQuad(pixels, texels), pixels));
    });
}

// Opaque: what lands on a pixel depends only on the two texels and the test.
// One pixel at a time: groups of four gained nothing here.
inline void texturedEnvSpan(Pixel* p, float* d, int n, float z, float dz, MapCursor uv, MapCursor st,
                            const Pixel* texture, const Pixel* envMap) {
    // One index runs from -n up to 0 over both rows, leaving the registers
    // to the two maps and their cursors.
    Pixel* const pixelsEnd = p + n;
    float* const depthsEnd = d + n;
    std::uint64_t surfaceAt = uv.uv, lightAt = st.uv;
    for (std::ptrdiff_t i = -std::ptrdiff_t(n); i != 0; ++i, z += dz) {
        const Pixel surface = texture[pairTexelIndex(surfaceAt)];
        const Pixel light = envMap[pairTexelIndex(lightAt)];
        surfaceAt += uv.step;
        lightAt += st.step;
        const bool nearer = z > depthsEnd[i];
        const Pixel lit = addSaturate(light, surface);
        pixelsEnd[i] = nearer ? lit : pixelsEnd[i];
        depthsEnd[i] = nearer ? z : depthsEnd[i];
    }
}
