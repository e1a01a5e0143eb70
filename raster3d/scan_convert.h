// Scan conversion of a clipped polygon into horizontal spans: the polygon in
// 16.16, the two edge walkers and the row loop that hands each span to the
// filler's span routine.
//
// Fill rule: a pixel is drawn when its integer position lies at or right of
// the left edge and strictly left of the right edge, at or below the top and
// strictly above the bottom, so an edge shared by two faces is drawn once.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel.h"
#include "raster3d/coord_pairs.h"
#include "raster3d/polygon_clip.h"
#include "raster3d/raster_interface.h"

// kCoords map coordinates (u, v, s, t in this order) travel with each vertex.
template <int kCoords>
struct RasterVertex {
    std::int32_t fixX, fixY;
    float invDepth;
    float coords[kCoords > 0 ? kCoords : 1];
};

// The polygon as a ring: after the last vertex comes the first.
template <int kCoords>
struct RasterPolygon {
    RasterVertex<kCoords> vertices[kMaxPolygonVertices];
    int count;
    int top;     // first vertex with the smallest fixY
    int bottom;  // first vertex with the largest fixY

    int forward(int i) const { return i + 1 == count ? 0 : i + 1; }
    int backward(int i) const { return i == 0 ? count - 1 : i - 1; }
};

// Converts a ring of count vertices (clip vertices or, for a face that needs
// no clipping, its corners: anything with x, y, invDepth and coords) to 16.16
// and finds its top and bottom. False when nothing is to be drawn: fewer than
// three vertices, all on one fixY, or a vertex outside the window, which only
// a caller whose outcodes disagree with its positions can produce and which
// would otherwise steer spans off the band.
template <int kCoords, class Vertex>
bool prepareRing(const Vertex* const* ring, int count, RasterPolygon<kCoords>& poly) {
    if (count < 3) return false;
    poly.count = count;
    for (int i = 0; i < count; ++i) {
        const Vertex& c = *ring[i];
        if (!(c.x >= clipLeft && c.x <= clipRight && c.y >= kTopCutY && c.y <= clipBottom)) return false;
        RasterVertex<kCoords>& r = poly.vertices[i];
        r.fixX = toFixedNonNegative(c.x);
        r.fixY = toFixedNonNegative(c.y);
        r.invDepth = c.invDepth;
        for (int k = 0; k < kCoords; ++k) r.coords[k] = c.coords[k];
    }
    // Selects rather than branches: which corner is highest is anyone's guess.
    int top = 0, bottom = 0;
    std::int32_t minY = poly.vertices[0].fixY, maxY = minY;
    for (int i = 1; i < poly.count; ++i) {
        const std::int32_t y = poly.vertices[i].fixY;
        const bool above = y < minY, below = y > maxY;
        top = above ? i : top;
        minY = above ? y : minY;
        bottom = below ? i : bottom;
        maxY = below ? y : maxY;
    }
    poly.top = top;
    poly.bottom = bottom;
    return top != bottom;
}

template <int kCoords>
bool preparePolygon(const ClippedPolygon& clipped, RasterPolygon<kCoords>& poly) {
    return prepareRing(clipped.vertices, clipped.count, poly);
}

// Clips the face's three corners and prepares the result. A face wholly
// inside the window, as most are, goes from its corners straight to the
// scan converter: the clipper would hand them on unchanged, in this order.
template <int kCoords>
bool prepareFace(const RasterFace& face, RasterPolygon<kCoords>& poly) {
    if ((face.a.outcode | face.b.outcode | face.c.outcode) == 0) {
        const RasterCorner* const corners[3] = {&face.a, &face.b, &face.c};
        return prepareRing(corners, 3, poly);
    }
    ClipStorage storage;
    storage.corners[0] = clipCorner(face.a);
    storage.corners[1] = clipCorner(face.b);
    storage.corners[2] = clipCorner(face.c);
    return preparePolygon(clipPolygon(storage), poly);
}

// One polygon edge stepped down the rows. The left walker of a filler carries
// the depth (kDepth) and the map coordinates, two to a word as packCoords
// packs them (coordinates 0 and 1 in pairs[0]); the right one only x.
template <int kCoords, bool kDepth>
struct EdgeWalker {
    static constexpr int kPairs = kCoords / 2;
    static_assert(kCoords % 2 == 0);

    int vertex = 0;  // current vertex: the edge's lower end once set up
    int rows = 0;    // rows still to draw on this edge
    std::int32_t x = 0, xStep = 0;
    float w = 0.0f, wStep = 0.0f;
    std::uint64_t pairs[kPairs > 0 ? kPairs : 1] = {};
    std::uint64_t pairSteps[kPairs > 0 ? kPairs : 1] = {};

    // Moves onto the edge from the current vertex to vertex `next`. An edge of
    // no rows (horizontal or upward) only moves the current vertex. The right
    // walker reads only the positions of a polygon that carries more.
    template <int kPolygonCoords>
    void setUp(const RasterPolygon<kPolygonCoords>& poly, int next) {
        static_assert(kCoords <= kPolygonCoords);
        const RasterVertex<kPolygonCoords>& p = poly.vertices[vertex];
        const RasterVertex<kPolygonCoords>& q = poly.vertices[next];
        vertex = next;
        rows = fixCeil(q.fixY) - fixCeil(p.fixY);
        if (rows <= 0) return;
        // Every vertex lies inside the window, so these stay far from overflow
        // and dy is positive.
        const std::int32_t dy = q.fixY - p.fixY;
        const std::int32_t prestep = fixCeilFixed(p.fixY) - p.fixY;
        // What changes along the edge, in 16.16: x, then the coordinates.
        std::int32_t change[1 + kCoords], step[1 + kCoords];
        change[0] = q.fixX - p.fixX;
        for (int k = 0; k < kCoords; ++k) change[1 + k] = nearestInt((double(q.coords[k]) - p.coords[k]) * 65536.0);
        // An edge of a single row steps by a quarter of its slope: only that
        // row's sub-pixel prestep sees it, and the division could overflow on
        // such a short dy. Its product can still wrap for a nearly flat edge;
        // the span clamp keeps the result inside the window.
        if (rows > 1) {
            for (int i = 0; i <= kCoords; ++i) step[i] = fixDiv(change[i], dy);
        } else {
            const std::int32_t quarter = 0x40000000 / dy;
            for (int i = 0; i <= kCoords; ++i) step[i] = fixMul(change[i], quarter);
        }
        xStep = step[0];
        x = wrapAdd(p.fixX, fixMul(prestep, xStep));
        if constexpr (kDepth) {
            w = p.invDepth;
            wStep = float((double(q.invDepth) - p.invDepth) / rows);
        }
        for (int j = 0; j < kPairs; ++j) {
            const auto startOf = [&](int k) {
                return std::uint32_t(wrapAdd(nearestInt(double(p.coords[k]) * 65536.0), fixMul(prestep, step[1 + k])));
            };
            pairs[j] = packCoords(startOf(2 * j), startOf(2 * j + 1));
            pairSteps[j] = packCoords(std::uint32_t(step[1 + 2 * j]), std::uint32_t(step[2 + 2 * j]));
        }
    }

    void stepRow() {
        x = wrapAdd(x, xStep);
        if constexpr (kDepth) w += wStep;
        for (int j = 0; j < kPairs; ++j) pairs[j] += pairSteps[j];
    }
};

// Sets up edges until one has rows, walking forward (left) or backward
// (right) around the ring; false when the walker stands on the bottom vertex.
template <bool kForward, class Walker, class Polygon>
inline bool nextEdge(Walker& walker, const Polygon& poly) {
    for (;;) {
        if (walker.vertex == poly.bottom) return false;
        walker.setUp(poly, kForward ? poly.forward(walker.vertex) : poly.backward(walker.vertex));
        if (walker.rows > 0) return true;
    }
}

// Walks the rows from the top vertex down and calls
// span(rowStart, firstColumn, count, leftWalker) for every row with a
// positive count, rowStart being the row's index times the pitch, where its
// pixels and depth begin. The right walker advances before the left one; the
// polygon ends as soon as either needs a new edge while on the bottom vertex.
template <int kCoords, bool kDepth, class Span>
void scanConvert(const RasterPolygon<kCoords>& poly, int pitch, Span&& span) {
    EdgeWalker<kCoords, kDepth> left;
    EdgeWalker<0, false> right;
    left.vertex = right.vertex = poly.top;
    if (!nextEdge<false>(right, poly)) return;
    if (!nextEdge<true>(left, poly)) return;

    // The polygon lies in the window, so rows start at 30 or below it. The
    // bound on the row and the clamp on the columns only matter for garbage
    // that rounding can make of a sliver: a chain that steps back up a row,
    // or a wrapped single-row slope.
    int row = fixCeil(poly.vertices[poly.top].fixY);
    std::ptrdiff_t rowStart = std::ptrdiff_t(row) * pitch;
    for (; row < kBandBottom; ++row, rowStart += pitch) {
        const int xs = std::max(fixCeil(left.x), 0);
        const int xe = std::min(fixCeil(right.x), kFrameWidth);
        if (xe > xs) span(rowStart, xs, xe - xs, left);

        if (--right.rows > 0) right.stepRow();
        else if (!nextEdge<false>(right, poly)) return;
        if (--left.rows > 0) left.stepRow();
        else if (!nextEdge<true>(left, poly)) return;
    }
}
