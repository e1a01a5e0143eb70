// Clipping of one triangle against the clip window into a convex polygon of at
// most seven vertices, in the order the scan converter walks them.
#pragma once
#include <cstdint>

#include "raster/frame_layout.h"
#include "raster3d/raster_interface.h"

// The top cut places its new vertices a little above the window: their values
// are interpolated at y = 30 but their screenY is 29.85, so a triangle cut by
// the top edge starts on row 30 with edges pulled slightly outwards.
inline constexpr float kTopCutY = float(double(clipTop) - 0.15);

// The vertex fields the clipper interpolates and the scan converter reads.
struct ClipVertex {
    float x, y;         // screenX, screenY
    float invDepth;
    float coords[4];    // u, v, s, t
    std::uint32_t outcode;
};

inline constexpr int kMaxPolygonVertices = 7;  // a triangle gains at most one per window edge
inline constexpr int kClipPoolSize = 8;        // each edge can create two, one dropped later

inline ClipVertex clipCorner(const RasterCorner& v) {
    return {v.x, v.y, v.invDepth, {v.coords[0], v.coords[1], v.coords[2], v.coords[3]}, v.outcode};
}

// Working storage of one clip: the three corners and the vertices it creates.
struct ClipStorage {
    ClipVertex corners[3];
    ClipVertex created[kClipPoolSize];
    int createdCount = 0;
};

struct ClippedPolygon {
    int count = 0;  // below 3: nothing to draw
    const ClipVertex* vertices[kMaxPolygonVertices];
};

// Cuts corners[0], [1], [2] by the left, right, top and bottom edges in this
// order, each stage walking its input ring from the first vertex and deciding
// inside by the corner's outcode bit for that edge.
ClippedPolygon clipPolygon(ClipStorage& storage);
