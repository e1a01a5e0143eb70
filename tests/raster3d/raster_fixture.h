// Small fixtures for the rasterizer tests: a black 320 x 240 frame with its own
// depth buffer, corner vertices placed straight on the screen, and readers
// that turn what was drawn into row spans or plotted triples.
#pragma once
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "mesh/mesh_records.h"
#include "raster/frame_layout.h"
#include "raster/pixel.h"
#include "raster3d/polygon_clip.h"

struct TestFrame {
    std::vector<Pixel> pixels = std::vector<Pixel>(kFramePixels, 0u);
    std::vector<float> depth = std::vector<float>(kFramePixels, 0.0f);

    TestFrame() { install(); }
    // Makes this frame's depth buffer the one the fillers use (the newest
    // frame's is installed already), with the bias at 0.
    void install() {
        depthBuffer.values = depth.data();
        depthBuffer.bias = 0.0f;
        depthBuffer.frameCounter = 0;
    }
    ~TestFrame() { depthBuffer.values = nullptr; }
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    Pixel& at(int column, int row) { return pixels[row * kFrameWidth + column]; }
    float& depthAt(int column, int row) { return depth[row * kFrameWidth + column]; }
};

// A corner projected at (x, y) with the given depth. Its view position lies in
// the plane z = 0 under the screen point, so a face wound counter-clockwise on
// the screen faces the viewer squarely (facing ratio 1).
inline Vertex screenVertex(float x, float y, float depth = 10.0f) {
    Vertex v{};
    v.view = {x, y, 0.0f};
    v.screenX = x;
    v.screenY = y;
    v.depth = depth;
    v.invDepth = depth != 0.0f ? 1.0f / depth : std::numeric_limits<float>::infinity();
    v.viewNormal = {0.0f, 0.0f, -1.0f};
    v.outcode = outcodeOf(x, y);
    return v;
}

// Three corners and the face over them.
struct Triangle {
    Vertex a, b, c;
    Face face{};

    Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc) : a(va), b(vb), c(vc) { link(); }
    Triangle(float ax, float ay, float bx, float by, float cx, float cy)
        : a(screenVertex(ax, ay)), b(screenVertex(bx, by)), c(screenVertex(cx, cy)) {
        link();
    }
    Triangle(const Triangle& o) : a(o.a), b(o.b), c(o.c), face(o.face) { link(); }
    Triangle& operator=(const Triangle&) = delete;

    void link() {
        face.a = &a;
        face.b = &b;
        face.c = &c;
    }
    void setDepth(float depth) {
        for (Vertex* v : {&a, &b, &c}) {
            v->depth = depth;
            v->invDepth = 1.0f / depth;
        }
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
