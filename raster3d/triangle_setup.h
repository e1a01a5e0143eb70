// Face acceptance and the per-face span gradients that every triangle filler
// goes through before it clips and scan-converts.
#pragma once
#include <cmath>

#include "raster3d/raster_interface.h"

// No near plane is clipped: a face with any corner nearer than this is dropped.
inline constexpr float kNearDepth = 2.0f;

inline bool isBackFacing(const RasterFace& f) {
    return screenCross(f.a.x, f.a.y, f.b.x, f.b.y, f.c.x, f.c.y) < 0.0;
}

// A corner the rasterizer can use: at depth 2 or more (which also refuses a
// NaN depth) and with a finite screen position. A vertex at view.z = 0 fails
// both; a huge but finite position is fine, the clipper cuts it down.
inline bool usableCorner(const RasterCorner& v) {
    return v.depth >= kNearDepth && std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool isTooNear(const RasterFace& f) {
    return !(usableCorner(f.a) && usableCorner(f.b) && usableCorner(f.c));
}

// All three corners beyond the same window edge.
inline bool isOffOneEdge(const RasterFace& f) { return (f.a.outcode & f.b.outcode & f.c.outcode) != 0; }

// The first three acceptance tests, in their order; the filler does its own
// per-face work after them and the area test last.
inline bool passesFaceTests(const RasterFace& f) { return !isBackFacing(f) && !isTooNear(f) && !isOffOneEdge(f); }

// The change per pixel along x of a quantity given at the three corners:
// numerator(q) / area, with the area taken from corner c. For a face that
// passed the back-face test the area is the negated cross product, so only
// faces of strictly positive cross get a non-zero area.
struct FaceGradients {
    double area;  // (a - c) x (b - c); the face is skipped when exactly 0
    double byMinusCy;
    double ayMinusCy;

    explicit FaceGradients(const RasterFace& f)
        : byMinusCy(double(f.b.y) - f.c.y), ayMinusCy(double(f.a.y) - f.c.y) {
        area = (double(f.a.x) - f.c.x) * byMinusCy - (double(f.b.x) - f.c.x) * ayMinusCy;
    }

    double numerator(float qa, float qb, float qc) const {
        return (double(qa) - qc) * byMinusCy - (double(qb) - qc) * ayMinusCy;
    }

    // d(invDepth)/dx and the like: a float per pixel. Only for a non-zero area.
    float perPixel(float qa, float qb, float qc) const { return float(numerator(qa, qb, qc) / area); }
};
