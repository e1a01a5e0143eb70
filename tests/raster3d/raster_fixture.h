// Small fixtures for the rasterizer tests: a black 320 x 240 frame with its own
// depth buffer, faces placed straight on the screen, and readers
// that turn what was drawn into row spans or plotted triples.
#pragma once
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "raster/frame_layout.h"
#include "raster/pixel.h"
#include "raster3d/polygon_clip.h"
#include "raster3d/raster_interface.h"

struct TestFrame {
    std::vector<Pixel> pixels = std::vector<Pixel>(kFramePixels, 0u);
    std::vector<float> depth = std::vector<float>(kFramePixels, 0.0f);
    float bias = 0.0f;

    TestFrame() = default;
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    // This frame's pixels and depth at the current bias.
    RenderTarget target() { return {pixels.data(), depth.data(), kFrameWidth, bias}; }
    Pixel& at(int column, int row) { return pixels[row * kFrameWidth + column]; }
    float& depthAt(int column, int row) { return depth[row * kFrameWidth + column]; }
};

// A corner projected at (x, y) with the given depth and map coordinates 0.
inline RasterCorner screenCorner(float x, float y, float depth = 10.0f) {
    const float invDepth = depth != 0.0f ? 1.0f / depth : std::numeric_limits<float>::infinity();
    return {x, y, depth, invDepth, {0.0f, 0.0f, 0.0f, 0.0f}, outcodeOf(x, y)};
}

// The colours of a face seen square on, as the draw modes would pass them.
inline const Pixel kSquareOn = glowColour(1.0f);
inline const Pixel kSolidLit = solidColour(1.0f, 0x563610u);

// One face on the screen; front faces run counter-clockwise.
struct Triangle {
    RasterFace face;

    Triangle(const RasterCorner& a, const RasterCorner& b, const RasterCorner& c) : face{a, b, c} {}
    Triangle(float ax, float ay, float bx, float by, float cx, float cy)
        : face{screenCorner(ax, ay), screenCorner(bx, by), screenCorner(cx, cy)} {}

    void setDepth(float depth) {
        for (RasterCorner* v : {&face.a, &face.b, &face.c}) {
            v->depth = depth;
            v->invDepth = 1.0f / depth;
        }
    }
    // Coordinates k and k + 1 (u, v or s, t) of every corner.
    void setCoords(int k, float first, float second) {
        for (RasterCorner* v : {&face.a, &face.b, &face.c}) v->coords[k] = first, v->coords[k + 1] = second;
    }
};

// First and last drawn column of one row, or {-1, -1} for an empty row.
struct RowSpan {
    int first = -1, last = -1;
    bool operator==(const RowSpan&) const = default;
};

inline RowSpan rowSpan(const TestFrame& frame, int row) {
    RowSpan span;
    for (int x = 0; x < kFrameWidth; ++x) {
        if (frame.pixels[row * kFrameWidth + x] == 0) continue;
        if (span.first < 0) span.first = x;
        span.last = x;
    }
    return span;
}

inline int drawnPixelCount(const TestFrame& frame) {
    int n = 0;
    for (Pixel p : frame.pixels) n += p != 0;
    return n;
}

// A ramp whose entry i adds i + 1 to the blue channel, so a pixel the line
// drawer touched once on black tells which entry it got.
inline std::vector<Pixel> recordingRamp() {
    std::vector<Pixel> ramp(64);
    for (int i = 0; i < 64; ++i) ramp[i] = Pixel(i + 1);
    return ramp;
}

struct Plot {
    int column, row, entry;
    bool operator==(const Plot&) const = default;
    auto operator<=>(const Plot&) const = default;
};

inline void PrintTo(const Plot& p, std::ostream* os) { *os << "(" << p.column << ", " << p.row << ", " << p.entry << ")"; }
