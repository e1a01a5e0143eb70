// Which wobble sines a mesh's vertices share. A vertex's three wobble factors
// take nine sines, each of one of three forms over c = 0.05 times a model
// coordinate:
//   sin(t + c)                      per coordinate,
//   sin((c + c' + t) + sin(t + s))  per sum of two coordinates and s,
//   sin((c - c') + sin(t + c'))     per difference of two coordinates.
// An argument is a function of the bits of its parts, whatever the axes they
// came from, so each distinct one is taken once. A geosphere of 642 vertices
// has 177 distinct coordinates over its three axes, 1279 distinct sums and 669
// differences, so a morph computes 2125 sines instead of 5778.
#pragma once
#include <cstdint>
#include <vector>

#include "raster3d/raster_interface.h"

struct MorphShares {
    // Distinct coordinates over the three axes, and 0.05 times each.
    std::vector<float> coords;
    std::vector<double> scaled;
    // Per sum: the sum of its two scaled coordinates, and the coordinate of
    // its inner sine.
    std::vector<double> sums;
    std::vector<std::int32_t> sumInner;
    // Per difference: the difference of its two scaled coordinates, and the
    // coordinate of its inner sine (the second one).
    std::vector<double> differences;
    std::vector<std::int32_t> differenceInner;
    // Distinct wobble factors: the sum and the difference of each.
    std::vector<std::int32_t> factorSum, factorDifference;
    // Per vertex: indices of its x, y, z coordinates and of its three factors.
    struct Keys {
        std::int32_t x, y, z, fx, fy, fz;
    };
    std::vector<Keys> keys;
    // Per-frame values, sized here so that a morph allocates nothing: the
    // sines of the coordinates, sums and differences, and the factors.
    std::vector<double> coordSines, sumSines, differenceSines, factors;

    // Indexes the given vertex positions (once, at precalculation).
    void build(const std::vector<Vertex>& vertices);
    void clear();
};
