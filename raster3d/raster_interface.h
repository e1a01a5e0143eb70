// What the object pipeline hands the rasterizer, and what the rasterizer draws
// into. render3d builds one RasterFace per face from its transformed vertices
// and passes a RenderTarget; the fillers and the line drawer read only these
// and the maps, and write only the target's pixels and depth.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "raster/texture256.h"

// Pixels and depth share one row pitch; pixel (x, y) is pixels[y * pitch + x]
// and its depth depth[y * pitch + x]. Every depth a filler compares or stores
// is an interpolated invDepth plus depthBias; larger is nearer. Only the
// depth-tested fillers read depth: without it they draw nothing.
struct RenderTarget {
    Pixel* pixels;
    float* depth;
    int pitch;
    float depthBias;
};

// One corner as the rasterizer sees it: projected, outcoded, with the map
// coordinates its filler reads (u, v for the light map; u, v, s, t for the
// textured filler, s and t being the environment map's).
struct RasterCorner {
    float x, y;          // screen position
    float depth;         // camera-space z, for the near test only
    float invDepth;      // interpolated linearly across the screen
    float coords[4];     // u, v, s, t in texels
    std::uint32_t outcode;
};

// Corners a, b, c: a front face runs counter-clockwise on the screen.
struct RasterFace {
    RasterCorner a, b, c;
};

// (a - b) x (c - b) on the screen: positive when a, b, c run counter-clockwise
// with y growing downwards, which is how front faces are wound.
inline double screenCross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (double(ax) - bx) * (double(cy) - by) - (double(cx) - bx) * (double(ay) - by);
}

// The fillers. Each drops a face that is back-facing, has a corner nearer than
// depth 2 (or an unusable position), lies wholly beyond one window edge, has
// zero area or clips away; such a face draws nothing.

// Adds the colour to every covered pixel (a face turned away passes 0).
void fillGlow(const RasterFace& face, const RenderTarget& target, Pixel colour);
// Paints the colour where the face is nearer than the depth, writing depth.
void fillSolid(const RasterFace& face, const RenderTarget& target, Pixel colour);
// Adds map[v, u] where the face is nearer than the depth; never writes depth.
void fillLightMapped(const RasterFace& face, const RenderTarget& target, const Texture256& map);
// Paints envMap[t, s] + texture[v, u] where nearer, writing depth.
void fillTexturedEnv(const RasterFace& face, const RenderTarget& target, const Texture256& texture,
                     const Texture256& envMap);

// An antialiased line added through a 64-entry ramp into the target's pixels
// (320 x 240 at its pitch; no depth). Pixels off that surface are dropped;
// purely horizontal or vertical lines, lines beyond one clip edge and lines
// under one pixel long draw nothing.
void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1,
                         const Pixel* ramp);
