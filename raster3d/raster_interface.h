// What the object pipeline hands the rasterizer, and what the rasterizer draws
// into. render3d builds one RasterFace per face from its transformed vertices
// and passes a RenderTarget; the fillers and the line drawer read only these
// and the maps, and write only the target's pixels and depth.
#pragma once
#include <cmath>
#include <cstdint>

#include "mesh/mesh_records.h"
#include "raster/frame_layout.h"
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

// The clip edges a screen position lies beyond (the kOut bits); a point
// exactly on an edge is inside.
inline std::uint32_t outcodeOf(float x, float y) {
    std::uint32_t code = 0;
    if (y < clipTop) code |= kOutAbove;
    if (y > clipBottom) code |= kOutBelow;
    if (x < clipLeft) code |= kOutLeft;
    if (x > clipRight) code |= kOutRight;
    return code;
}

// (a - b) x (c - b) on the screen: positive when a, b, c run counter-clockwise
// with y growing downwards, which is how front faces are wound.
inline double screenCross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (double(ax) - bx) * (double(cy) - by) - (double(cx) - bx) * (double(ay) - by);
}

// No near plane is clipped: a face with any corner nearer than this is dropped.
inline constexpr float kNearDepth = 2.0f;

// A corner the rasterizer can use: at depth 2 or more (which also refuses a
// NaN depth) and with a finite screen position. A vertex at view.z = 0 fails
// both; a huge but finite position is fine, the clipper cuts it down.
inline bool usableCorner(const RasterCorner& v) {
    return v.depth >= kNearDepth && std::isfinite(v.x) && std::isfinite(v.y);
}

// The face tests every filler makes first, in this order: not back-facing,
// no corner too near, not wholly beyond one window edge. A caller may make
// them itself to skip the per-face work of a face the filler would refuse.
inline bool passesFaceTests(const RasterFace& f) {
    if (screenCross(f.a.x, f.a.y, f.b.x, f.b.y, f.c.x, f.c.y) < 0.0) return false;
    if (!(usableCorner(f.a) && usableCorner(f.b) && usableCorner(f.c))) return false;
    return (f.a.outcode & f.b.outcode & f.c.outcode) == 0;
}

// The flat fillers' colours, lit by the facing ratio: the z component of the
// unit normal in camera space of the face with corners a, b, c at these view
// positions (not the vertex normals). A face is lit only above 0; a
// zero-length or unusable normal gives 0.
float facingRatio(const Vec3& a, const Vec3& b, const Vec3& c);
// Red, green and blue from the 8th, 6th and 4th powers of the facing ratio:
// white-hot when square on, a deep blue at grazing angles, 0 when not lit.
Pixel glowColour(float facing);
// Each channel of the base brightened by the 4th power of the facing ratio and
// darkened by its square, never below 1 while lit; 0 when not lit.
Pixel solidColour(float facing, Pixel baseColour);

// The fillers. Each drops a face that fails the face tests, has zero area or
// clips away; such a face draws nothing.

// Adds the colour to every covered pixel (a face turned away passes 0).
void fillGlow(const RasterFace& face, const RenderTarget& target, Pixel colour);

// Paints the colour where the face is nearer than the depth, writing depth.
void fillSolid(const RasterFace& face, const RenderTarget& target, Pixel colour);
// Adds map[v, u] where the face is nearer than the depth; never writes depth.
void fillLightMapped(const RasterFace& face, const RenderTarget& target, const Texture256& map);
// Paints envMap[t, s] + texture[v, u] where nearer, writing depth.
void fillTexturedEnv(const RasterFace& face, const RenderTarget& target, const Texture256& texture,
                     const Texture256& envMap);
// The same two for a face that passesFaceTests has accepted already, which
// they then leave out.
void fillLightMappedTested(const RasterFace& face, const RenderTarget& target, const Texture256& map);
void fillTexturedEnvTested(const RasterFace& face, const RenderTarget& target, const Texture256& texture,
                           const Texture256& envMap);

// An antialiased line added through a 64-entry ramp into the target's pixels
// (320 x 240 at its pitch; no depth). Pixels off that surface are dropped;
// purely horizontal or vertical lines, lines beyond one clip edge and lines
// under one pixel long draw nothing. (raster3d/line_ramp.h holds the same
// through a ramp prepared once for many lines.)
void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1,
                         const Pixel* ramp);
