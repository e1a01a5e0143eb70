// The 3D content of six scenes: each places its start-up object from the time
// argument alone, transforms it and draws it into a 320-wide target over the
// show's depth buffer, its wires in the show's shade ramps, its flares from
// the show's sprites; the two grids rebuild the ripple map (kRippleTexels
// entries) from the ripple tables first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

#include "raster/pixel.h"
#include "raster/sprite_set.h"
#include "raster3d/glow_span_log.h"
#include "render3d/depth_steps.h"
#include "render3d/object3d.h"
#include "render3d/ripple.h"
#include "render3d/shade_ramps.h"

// Scene 1: the tumbling glow sphere, its pulsing wire overlay when drawEdges.
void renderGlowSphere(Pixel* pixels, Object3D& sphere, const ShadeRamps& ramps, DepthBuffer& depth,
                      float t, bool drawEdges);

// Scene 1 draws its sphere twice a frame, under the light shafts and sharp
// over them, mostly at the same time: then the sharp layer adds the first
// layer's glow spans again instead of scan-converting its faces anew. What
// the two layers keep between them.
struct GlowSphereLayers {
    static constexpr std::size_t kSpans = 1 << 15;  // more than the sphere covers at its largest
    GlowSpanLog spans{kSpans};
    float spansTime = std::numeric_limits<float>::quiet_NaN();  // the shaft layer's t; NaN: none
};
// The layer under the shafts: renderGlowSphere at t, its glow spans logged.
void renderShaftSphere(Pixel* pixels, GlowSphereLayers& layers, Object3D& sphere, const ShadeRamps& ramps,
                       DepthBuffer& depth, float t, bool drawEdges);
// The sharp layer, after the shaft layer: renderGlowSphere at t into other
// pixels, from the shaft layer's spans when they are of the same t and all
// fitted the log.
void renderSharpSphere(Pixel* pixels, GlowSphereLayers& layers, Object3D& sphere, const ShadeRamps& ramps,
                       DepthBuffer& depth, float t, bool drawEdges);
// Scene 3: the textured sheet lifted by the ripple rings, turning about the view axis.
void renderRippleGrid(Pixel* pixels, Object3D& grid, const ShadeRamps& ramps,
                      const RippleTables& ripple, std::int32_t* rippleMap, DepthBuffer& depth,
                      float t);
// Scene 4: the writhing helix as a chain of flares.
void renderHelix(Pixel* pixels, Object3D& helix, const ShadeRamps& ramps,
                 const SpriteSet& sprites, DepthBuffer& depth, float t);
// Scene 7: the tilted glowing sheet whose vertices light up one after another.
void renderGlowGrid(Pixel* pixels, Object3D& grid, const ShadeRamps& ramps,
                    const SpriteSet& sprites, const RippleTables& ripple, std::int32_t* rippleMap,
                    DepthBuffer& depth, float t);
// Scene 8: the morphing textured blob in a light-blue shell, with a wire flash.
void renderMorphBlob(Pixel* pixels, Object3D& sphere,
                     const ShadeRamps& ramps, DepthBuffer& depth, float t);
// The ramp of the morphing blob's wire flash at time t: bright just after each
// multiple of 4, darkest within half a unit, none in the second half of every
// four units (and none up to t = 3); -1 when no wire is drawn.
int wireFlashRamp(double t);
// Scene 9: the solid morphing blob with its warm wire.
void renderSolidBlob(Pixel* pixels, Object3D& sphere,
                     const ShadeRamps& ramps, DepthBuffer& depth, float t);
