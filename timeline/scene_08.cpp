// Scene 8: the morphing textured blob over a smooth rotozoomer, with a column
// of assembly code scrolling up on the right; it fades in from black.
#include "effects/rotozoomer.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

void composeScene8(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    drawRotozoomSmooth(a, kFrameWidth, 1.5f * in.t, &assets.textures.slate, &assets.slatePacked);
    renderMorphBlob(a, state.objects.sphere, assets.ramps, state.depth, 1350.0f + 0.1f * in.t);
    drawCodeListing(a, in.t);
    state.surfaceA.unlock();
}
