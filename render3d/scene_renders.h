// The 3D content of six scenes: each places one start-up object from the time
// argument alone, transforms it and draws it into a 320-wide target over the
// show's depth buffer (those that step its bias say so).
#pragma once
#include "raster/pixel.h"
#include "render3d/depth_steps.h"

// Scene 1: the tumbling glow sphere, its pulsing wire overlay when drawEdges.
void renderGlowSphere(Pixel* pixels, DepthBuffer& depth, float t, bool drawEdges);
// Scene 3: the textured sheet lifted by the ripple rings, turning about the view axis.
void renderRippleGrid(Pixel* pixels, DepthBuffer& depth, float t);
// Scene 4: the writhing helix as a chain of flares.
void renderHelix(Pixel* pixels, DepthBuffer& depth, float t);
// Scene 7: the tilted glowing sheet whose vertices light up one after another.
void renderGlowGrid(Pixel* pixels, DepthBuffer& depth, float t);
// Scene 8: the morphing textured blob in a light-blue shell, with a wire flash.
void renderMorphBlob(Pixel* pixels, DepthBuffer& depth, float t);
// The ramp of the morphing blob's wire flash at time t: bright just after each
// multiple of 4, darkest within half a unit, none in the second half of every
// four units (and none up to t = 3); -1 when no wire is drawn.
int wireFlashRamp(double t);
// Scene 9: the solid morphing blob with its warm wire.
void renderSolidBlob(Pixel* pixels, DepthBuffer& depth, float t);
