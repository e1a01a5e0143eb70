// A 3D object: its vertices, the triangles that point into them, its placement
// and the maps it borrows; with the per-object pipeline steps (normals,
// transforms) and the seven ways of drawing it.
#pragma once
#include <cstdint>
#include <vector>

#include "mesh/mesh_records.h"
#include "raster/pixel.h"
#include "raster/texture256.h"
#include "raster3d/glow_span_log.h"
#include "raster3d/raster_interface.h"
#include "render3d/morph_shares.h"
#include "render3d/transform.h"

struct SpriteSet;

struct Object3D {
    std::int32_t vertexCount = 0;
    std::vector<Vertex> vertices;
    std::int32_t faceCount = 0;
    std::vector<Face> faces;  // corners point into vertices
    Transform transform{};
    const Texture256* texture = nullptr;  // borrowed
    const Texture256* envMap = nullptr;   // borrowed, addressed by the view normal
    const Texture256* lightMap = nullptr; // borrowed, addressed by the view normal
    std::vector<Vec3> morphedPoints;      // one per vertex once sized (adoptMesh does)
    float morphTime = 0.0f;               // the wobble time morphedPoints were made at
    MorphShares morphShares;              // the sines vertices share (adoptMesh builds it)

    void release();

    // Area-weighted vertex normals from pos into normal, or from view into viewNormal.
    void computeNormals();
    void computeViewNormals();

    // n vertices on a helix along z, no faces; animateHelix then writhes it in x and y.
    void buildHelix(int n);
    void animateHelix(float time);

    // Model to camera space with transform.current, projection and outcodes.
    void transformVertices();
    // The same with each model coordinate scaled by a wobble driven by time.
    void transformMorph(float time);
    // transformMorph in its two steps: the wobbled model points at time into
    // morphedPoints (which remembers it as morphTime), then their placement
    // and projection with transform.current. A second placement of the same
    // morph needs only the second step, which makes the points at morphTime
    // first if there are none.
    void morphPoints(float time);
    void transformMorphed();
    // The same with each vertex pushed along its normal by the ripple map
    // (kRippleTexels entries) at its texel; stores 200 / view.z as invDepth.
    void transformRipple(const std::int32_t* rippleMap);

    // The draw modes. Faces (or vertices) are drawn in storage order, the first
    // min(count, limit) of them; a negative limit draws nothing. Only the
    // solid, light-mapped and textured modes use the target's depth.
    // The glow mode also logs its spans into log when one is given.
    void drawGlow(const RenderTarget& target, int limit, GlowSpanLog* log = nullptr) const;
    void drawSolid(const RenderTarget& target, int limit) const;
    void drawLightMapped(const RenderTarget& target, int limit) const;
    void drawTexturedEnv(const RenderTarget& target, int limit) const;
    void drawWire(const RenderTarget& target, int limit, const Pixel* frontRamp, const Pixel* backRamp) const;
    void drawChain(const RenderTarget& target, int limit, const Pixel* ramp,
                   const SpriteSet& sprites) const;
    void drawVertexFlares(const RenderTarget& target, int limit, float k,
                          const SpriteSet& sprites) const;
};
