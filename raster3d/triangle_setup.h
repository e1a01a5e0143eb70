// The per-face span gradients that every interpolating filler forms after
// the face tests and before it clips and scan-converts.
#pragma once
#include "raster3d/raster_interface.h"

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
