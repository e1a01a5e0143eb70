// The six 3D renders. Every motion is a closed formula of t, in double and
// rounded once where it becomes a float argument.
#include "render3d/scene_renders.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "raster/bit_cast.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/show_math.h"
#include "render3d/depth_steps.h"
#include "render3d/ripple.h"
#include "render3d/shade_ramps.h"

namespace {

constexpr int kAllFaces = 2000;   // more than any object holds
constexpr int kGridFaces = 1600;

inline float f32(double x) { return static_cast<float>(x); }

// Ramp index from a level, held to the 64 ramps of a set.
inline int rampIndex(double level) {
    const std::int32_t h = truncToInt(level);
    return h < 0 ? 0 : (h > 63 ? 63 : h);
}

// The glow sphere's wire ramp at time t.
inline int glowSphereWireRamp(double time) { return rampIndex(64.0 * showSin(9.5 * time)); }

}  // namespace

namespace {

void drawGlowSphere(Pixel* pixels, Object3D& sphere, const ShadeRamps& ramps, DepthBuffer& depth, float t,
                    bool drawEdges, GlowSpanLog* log) {
    const double time = t;
    // Slides in from the right over the first two units; infinitely far at t = 0,
    // where every face is unusable and nothing is drawn.
    const double square = time * time;
    const double k = time >= 2.0 ? 1.0
                   : square == 0.0 ? std::numeric_limits<double>::infinity()
                   : 800.0 / (200.0 * square);
    sphere.transform.reset();
    sphere.transform.rotate(t, t, t);
    sphere.transform.translate(f32(k + 54.0 * showSin(0.9 * time)), 0.0f,
                               f32(360.0 + 70.0 * showCos(3.0 * time) - 40.0 * time));
    sphere.transformVertices();
    const RenderTarget target = renderTarget(pixels, depth);
    if (log) log->clear();
    sphere.drawGlow(target, kAllFaces, log);
    if (drawEdges) {
        const int h = glowSphereWireRamp(time);
        sphere.drawWire(target, kAllFaces, ramps.teal[h], ramps.navy[h]);
    }
}

}  // namespace

void renderGlowSphere(Pixel* pixels, Object3D& sphere, const ShadeRamps& ramps, DepthBuffer& depth, float t,
                      bool drawEdges) {
    drawGlowSphere(pixels, sphere, ramps, depth, t, drawEdges, nullptr);
}

void renderShaftSphere(Pixel* pixels, GlowSphereLayers& layers, Object3D& sphere, const ShadeRamps& ramps,
                       DepthBuffer& depth, float t, bool drawEdges) {
    drawGlowSphere(pixels, sphere, ramps, depth, t, drawEdges, &layers.spans);
    layers.spansTime = t;
}

void renderSharpSphere(Pixel* pixels, GlowSphereLayers& layers, Object3D& sphere, const ShadeRamps& ramps,
                       DepthBuffer& depth, float t, bool drawEdges) {
    // The spans serve this one call: the sphere's vertices are still placed
    // at their t, and only until the next call.
    const bool sameSphere = layers.spansTime == t && layers.spans.complete();
    layers.spansTime = std::numeric_limits<float>::quiet_NaN();
    if (!sameSphere) {
        renderGlowSphere(pixels, sphere, ramps, depth, t, drawEdges);
        return;
    }
    replayGlow(layers.spans, pixels);
    if (drawEdges) {
        const int h = glowSphereWireRamp(t);
        sphere.drawWire(renderTarget(pixels, depth), kAllFaces, ramps.teal[h], ramps.navy[h]);
    }
}

void renderRippleGrid(Pixel* pixels, Object3D& grid, const ShadeRamps& ramps,
                      const RippleTables& ripple, std::int32_t* rippleMap, DepthBuffer& depth,
                      float t) {
    const float t1 = t + 0.1f;
    updateRippleMap(ripple, rippleMap, f32(40.0 * (double(t1) + 0.5)));
    const double k = t1 < 2.0f ? 400.0 / (105.0 * double(t1) * t1) : 0.0;
    const float t2 = t1 + 3.0f;
    depthFrameStep(depth);
    const RenderTarget target = renderTarget(pixels, depth);
    grid.transform.reset();
    grid.transform.rotate(0.0f, 0.0f, t2);
    grid.transform.translate(-20.0f, -20.0f, f32(440.0 + 50.0 * showCos(3.0 * double(t2)) - k));
    grid.transformRipple(rippleMap);
    grid.computeViewNormals();
    grid.drawTexturedEnv(target, kGridFaces);
    grid.drawWire(target, kGridFaces, ramps.amber[0], ramps.umber[0]);
}

void renderHelix(Pixel* pixels, Object3D& helix, const ShadeRamps& ramps,
                 const SpriteSet& sprites, DepthBuffer& depth, float t) {
    const double time = t;
    helix.animateHelix(f32(0.25 * time));
    helix.transform.reset();
    helix.transform.rotate(0.0f, 0.0f, f32(1.25 * time));
    helix.transform.translate(0.0f, 0.0f, f32(220.0 + 10.0 * showCos(3.0 * time)));
    helix.transformVertices();
    const RenderTarget target = renderTarget(pixels, depth);
    helix.drawChain(target, kGridFaces, ramps.azure[0], sprites);
}

void renderGlowGrid(Pixel* pixels, Object3D& grid, const ShadeRamps& ramps,
                    const SpriteSet& sprites, const RippleTables& ripple, std::int32_t* rippleMap,
                    DepthBuffer& depth, float t) {
    // About -0.18 pi: the sheet leans back. These exact bits, one below the
    // nearest float to -0.5654867.
    const float tilt = bitCast<float>(0xBF10C3BCu);
    const double time = t;
    updateRippleMap(ripple, rippleMap, f32(80.0 * time));
    depthFrameStep(depth);
    const RenderTarget target = renderTarget(pixels, depth);
    grid.transform.reset();
    grid.transform.rotate(tilt, 0.0f, f32(1.25 * time));
    grid.transform.translate(0.0f, -80.0f, f32(370.0 + 10.0 * showCos(3.0 * time)));
    grid.transformRipple(rippleMap);
    grid.drawGlow(target, kGridFaces);
    grid.drawWire(target, kGridFaces, ramps.teal[0], ramps.navy[0]);
    // From t = 1.2 on, 250 more vertices per unit get their flare, row by row.
    grid.drawVertexFlares(target, truncToInt((time - 1.2) * 250.0), 1.0f, sprites);
}

namespace {

void placeMorphBlob(Object3D& sphere, double time, float t) {
    sphere.transform.rotate(f32(0.9 * time), f32(1.4 * time), t);
    sphere.transform.translate(f32(40.0 * showSin(0.9 * time) - 20.0), 0.0f,
                               f32(320.0 + 100.0 * showCos(3.0 * time)));
}

}  // namespace

int wireFlashRamp(double time) {
    const std::int32_t n = truncToInt(time);
    if (!std::isfinite(time) || n % 4 >= 2 || time <= 3.0) return -1;
    // Taking 2 away while above 2: t - 2m with the fewest m that reaches 2 or
    // less, exact in double for any float t.
    const double tt = time - 2.0 * std::ceil((time - 2.0) / 2.0);
    return rampIndex(130.0 * tt);
}

void renderMorphBlob(Pixel* pixels, Object3D& sphere,
                     const ShadeRamps& ramps, DepthBuffer& depth, float t) {
    const double time = t;
    depthFrameStep(depth);
    const RenderTarget target = renderTarget(pixels, depth);

    sphere.transform.reset();
    placeMorphBlob(sphere, time, t);
    sphere.transformMorph(f32(10.0 * time));
    sphere.computeViewNormals();
    sphere.drawTexturedEnv(target, kAllFaces);

    // The shell is the blob scaled about its centre, so the blob's view normals
    // serve it unchanged; its back faces fall to the facing test. Its morph is
    // the blob's (the same morph time): only the placement is new.
    sphere.transform.reset();
    sphere.transform.scale(1.35f, 1.35f, 1.35f);
    placeMorphBlob(sphere, time, t);
    sphere.transformMorphed();
    sphere.drawLightMapped(target, kAllFaces);

    const int h = wireFlashRamp(time);
    if (h >= 0) sphere.drawWire(target, kGridFaces, ramps.teal[h], ramps.navy[h]);
}

void renderSolidBlob(Pixel* pixels, Object3D& sphere,
                     const ShadeRamps& ramps, DepthBuffer& depth, float t) {
    const double time = t;
    depthFrameStep(depth);
    const RenderTarget target = renderTarget(pixels, depth);
    // Starts near the camera and settles back by t = 1.5.
    const double k = 2.0 * time <= 3.0 ? 3.0 / (1.0 + 2.0 * time) * 80.0 : 60.0;
    sphere.transform.reset();
    sphere.transform.rotate(t, t, t);
    sphere.transform.translate(f32(90.0 * showSin(1.4 * time)), f32(12.0 * showCos(0.5 * time)),
                               f32(360.0 + 20.0 * showCos(3.0 * time) - k));
    sphere.transformMorph(f32(1000.0 + 6.0 * time));
    sphere.drawSolid(target, kAllFaces);
    sphere.drawWire(target, kAllFaces, ramps.amber[0], ramps.umber[0]);
}
