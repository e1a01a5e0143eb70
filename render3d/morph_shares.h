// Which wobble sines a mesh's vertices share. The wobble of a vertex takes one
// sine per model coordinate and two per pair of coordinates; vertices with the
// same x (or the same x and y, ...) take the same ones. A geosphere of 642
// vertices has 165 distinct values per axis and 337 distinct pairs per two
// axes, so a morph computes 2517 sines instead of 5778, each from the same
// operands as the vertex would have used.
#pragma once
#include <cstdint>
#include <vector>

#include "raster3d/raster_interface.h"

struct MorphShares {
    // Distinct coordinates per axis, and per vertex the index of its own.
    std::vector<float> xs, ys, zs;
    // Distinct (x, y), (x, z) and (y, z) pairs as indices into the axis lists.
    std::vector<std::int32_t> xyA, xyB, xzA, xzB, yzA, yzB;
    // Per vertex: indices of its x, y, z, xy, xz and yz entries.
    struct Keys {
        std::int32_t x, y, z, xy, xz, yz;
    };
    std::vector<Keys> keys;
    // Per-frame values, sized here so that a morph allocates nothing:
    // 0.05 c and sin(t + 0.05 c) per axis entry, the wobble factor per pair,
    // and room for the arguments and then the sines of a pair or vertex loop
    // (as many as the most pairs per two axes or the vertices).
    std::vector<double> ax, ay, az, sx, sy, sz, fxy, fxz, fyz, sines1, sines2;

    // Indexes the given vertex positions (once, at precalculation).
    void build(const std::vector<Vertex>& vertices);
    void clear();
};
