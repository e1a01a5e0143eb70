// Face acceptance and the per-face span gradients that every triangle filler
// goes through before it clips and scan-converts.
#pragma once
#include <cmath>
#include <cstdint>

#include "mesh/mesh_records.h"

// No near plane is clipped: a face with any corner nearer than this is dropped.
inline constexpr float kNearDepth = 2.0f;

// (a - b) x (c - b) on the screen: positive when a, b, c run counter-clockwise
// with y growing downwards, which is how front faces are wound.
inline double screenCross(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (double(a.screenX) - b.screenX) * (double(c.screenY) - b.screenY) -
           (double(c.screenX) - b.screenX) * (double(a.screenY) - b.screenY);
}

inline bool isBackFacing(const Face& f) { return screenCross(*f.a, *f.b, *f.c) < 0.0; }

// A corner the rasterizer can use: at depth 2 or more (which also refuses a
// NaN depth) and with a finite screen position. A vertex at view.z = 0 fails
// both; a huge but finite position is fine, the clipper cuts it down.
inline bool usableCorner(const Vertex& v) {
    return v.depth >= kNearDepth && std::isfinite(v.screenX) && std::isfinite(v.screenY);
}

inline bool isTooNear(const Face& f) {
    return !(usableCorner(*f.a) && usableCorner(*f.b) && usableCorner(*f.c));
}

// All three corners beyond the same window edge.
inline bool isOffOneEdge(const Face& f) { return (f.a->outcode & f.b->outcode & f.c->outcode) != 0; }

// The first three acceptance tests, in their order; the filler does its own
// per-face work after them and the area test last.
inline bool passesFaceTests(const Face& f) { return !isBackFacing(f) && !isTooNear(f) && !isOffOneEdge(f); }

// The change per pixel along x of a quantity given at the three corners:
// numerator(q) / area, with the area taken from corner c. For a face that
// passed the back-face test the area is the negated cross product, so only
// faces of strictly positive cross get a non-zero area.
struct FaceGradients {
    double area;  // (a - c) x (b - c); the face is skipped when exactly 0
    double byMinusCy;
    double ayMinusCy;

    explicit FaceGradients(const Face& f)
        : byMinusCy(double(f.b->screenY) - f.c->screenY), ayMinusCy(double(f.a->screenY) - f.c->screenY) {
        area = (double(f.a->screenX) - f.c->screenX) * byMinusCy -
               (double(f.b->screenX) - f.c->screenX) * ayMinusCy;
    }

    double numerator(float qa, float qb, float qc) const {
        return (double(qa) - qc) * byMinusCy - (double(qb) - qc) * ayMinusCy;
    }

    // d(invDepth)/dx and the like: a float per pixel. Only for a non-zero area.
    float perPixel(float qa, float qb, float qc) const { return float(numerator(qa, qb, qc) / area); }
};
