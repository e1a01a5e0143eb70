// libFuzzer target for the triangle path and the line drawer: the input's
// bytes are taken as raw float bits for three corners (any value, NaN and
// infinities included) plus a choice of primitive; a write outside the band
// (or, for lines, outside the surface's rows 29 to 211) aborts.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "raster/frame_layout.h"
#include "raster3d/fillers.h"
#include "raster3d/line_drawer.h"
#include "raster3d/polygon_clip.h"

namespace {

// Each run resets one shared canvas to canary values around a zeroed band, points the depth buffer
// at it and lets the first input byte choose the primitive, the source of the outcodes and the
// depth bias. The remaining bytes are consumed in order, one float at a time. Fillers draw into
// the canvas, whose check then looks for overwritten canaries; lines get a frame of their own and
// a similar scan.
constexpr int kBorder = 8;
constexpr int kPitch = kFrameWidth + 2 * kBorder;
constexpr int kRows = kFrameHeight + 2 * kBorder;
constexpr Pixel kCanary = 0x00A5A5A5u;
constexpr float kDepthCanary = -12345.0f;

struct Canvas {
    std::vector<Pixel> pixels = std::vector<Pixel>(kPitch * kRows, kCanary);
    std::vector<float> depth = std::vector<float>(kFramePixels, kDepthCanary);
    std::unique_ptr<Texture256> map = std::make_unique<Texture256>();

    // Pixel (0, 0) lies 8 rows and 8 columns in, at index 8 * 336 + 8 = 2696, so a write at column
    // -1 or 320 hits a canary instead of a neighbouring row.
    Pixel* surface() { return &pixels[kBorder * kPitch + kBorder]; }

    void reset() {
        std::fill(pixels.begin(), pixels.end(), kCanary);
        std::fill(depth.begin(), depth.end(), kDepthCanary);
        for (int y = kBandTop; y < kBandBottom; ++y) {
            std::fill_n(surface() + y * kPitch, kFrameWidth, 0u);
            std::fill_n(&depth[y * kFrameWidth], kFrameWidth, 0.0f);
        }
    }

    // Both row bounds are inclusive and apply to pixels only; depths are held to the band whatever
    // the arguments.
    void check(int firstRow, int lastRow) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kPitch; ++c) {
                const int y = r - kBorder, x = c - kBorder;
                const bool allowed = y >= firstRow && y <= lastRow && x >= 0 && x < kFrameWidth;
                if (!allowed && pixels[r * kPitch + c] != kCanary) std::abort();
            }
        for (int k = 0; k < kFramePixels; ++k) {
            const int y = k / kFrameWidth;
            // The negated equality makes a NaN written over a canary count as damage too.
            if ((y < kBandTop || y >= kBandBottom) && !(depth[k] == kDepthCanary)) std::abort();
        }
    }
};

// The canvas outlives each run, so reset must come before drawing.
Canvas& canvas() {
    static Canvas c;
    return c;
}

// Bytes that are missing stay zero, so a short input still fills every field and an exhausted one
// yields 0.0f.
float takeFloat(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t bits = 0;
    const std::size_t n = size < 4 ? size : 4;
    std::memcpy(&bits, data, n);
    data += n;
    size -= n;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // For example, 0x2B gives bias 2, outcodes from raw bits (bit 3) and, with low bits 011, the
    // textured filler; low bits 111 mean a line.
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    Canvas& c = canvas();
    c.reset();
    depthBuffer.values = c.depth.data();
    depthBuffer.bias = float(mode >> 4);

    if ((mode & 7) == 7) {
        // Lines use the frame's own 320-pixel rows: draw into a plain frame
        // placed in the canvas rows so that the borders still guard it.
        std::vector<Pixel> frame(kFramePixels + 2 * 4 * kFrameWidth, kCanary);
        Pixel* surface = frame.data() + 4 * kFrameWidth;
        for (int y = kBandTop - 1; y <= kBandBottom + 1; ++y) std::fill_n(surface + y * kFrameWidth, kFrameWidth, 0u);
        Pixel ramp[64];
        for (int i = 0; i < 64; ++i) ramp[i] = Pixel(0x010101u * (i + 1));
        const float x0 = takeFloat(data, size), y0 = takeFloat(data, size);
        const float x1 = takeFloat(data, size), y1 = takeFloat(data, size);
        drawAntialiasedLine(x0, y0, x1, y1, surface, ramp);
        for (int k = 0; k < int(frame.size()); ++k) {
            const int p = k - 4 * kFrameWidth;
            // Division truncates towards zero, so p = -5 would count as row 0; the front guard
            // gets -1 instead.
            const int y = p >= 0 ? p / kFrameWidth : -1;
            if (!(p >= 0 && y >= kBandTop - 1 && y <= kBandBottom + 1) && frame[k] != kCanary) std::abort();
        }
        return 0;
    }

    Vertex v[3] = {};
    for (Vertex& corner : v) {
        corner.screenX = takeFloat(data, size);
        corner.screenY = takeFloat(data, size);
        corner.depth = takeFloat(data, size);
        corner.invDepth = takeFloat(data, size);
        // Braced lists evaluate left to right, which keeps the byte order fixed.
        corner.view = {takeFloat(data, size), takeFloat(data, size), takeFloat(data, size)};
        corner.viewNormal = {takeFloat(data, size), takeFloat(data, size), 0.0f};
        corner.u = takeFloat(data, size);
        corner.v = takeFloat(data, size);
        // Mostly the pipeline's own outcodes; bit 3 of the mode lets them lie.
        corner.outcode = (mode & 8) ? (std::bit_cast<std::uint32_t>(corner.u) >> 7) & 15u
                                     : outcodeOf(corner.screenX, corner.screenY);
    }
    const Face face{&v[0], &v[1], &v[2], {}, {}, {}};
    switch (mode & 3) {
        case 0: fillGlow(face, c.surface(), kPitch); break;
        case 1: fillSolid(face, c.surface(), kPitch, 0x563610u); break;
        case 2: fillLightMapped(face, c.surface(), kPitch, *c.map); break;
        default: fillTexturedEnv(face, c.surface(), kPitch, *c.map, *c.map); break;
    }
    c.check(kBandTop, kBandBottom - 1);
    return 0;
}
