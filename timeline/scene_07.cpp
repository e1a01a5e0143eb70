// Scene 7: a fast-turning rotozoomer behind the tilted glowing grid, framed by
// dashed bands; rows 27 to 30 of each pattern cut in with four short blurs.
#include "effects/rotozoomer.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

FrameSurface* composeScene7(ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    Pixel* b = state.surfaceB.lock();
    rotozoomA.drawPlain(a, kFrameWidth, -2.75f * in.t, slateTexture);
    if (in.row > 20) state.flash.peak = 0;  // the opening flash is cut off from row 21
    if (in.row == 27) state.scene.sceneEvent = 25;
    if (in.row == 29) state.scene.sceneEvent = 24;
    // A tenth of the scene time, formed in double and rounded once.
    renderGlowGrid(a, static_cast<float>(0.1 * static_cast<double>(in.t)));
    drawDashedBands(a);
    applyFlash(state.flash, a, in.t, state.scene.sceneEvent);
    const bool blurred = blurTransitionStep(state.scene, in.t, 30, 30, a, b);
    state.surfaceB.unlock();
    state.surfaceA.unlock();
    return blurred ? &state.surfaceB : &state.surfaceA;
}
