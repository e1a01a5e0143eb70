// Scene 7: a fast-turning rotozoomer behind the tilted glowing grid, framed by
// dashed bands; rows 27 to 30 of each pattern cut in with four short blurs.
#include "effects/rotozoomer.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

FrameSurface* composeScene7(const SceneInput& in) {
    Pixel* a = surfaceA->lock();
    Pixel* b = surfaceB->lock();
    rotozoomA.drawPlain(a, kFrameWidth, -2.75f * in.t, slateTexture);
    if (in.row > 20) flash.peak = 0;  // the opening flash is cut off from row 21
    if (in.row == 27) sceneState.sceneEvent = 25;
    if (in.row == 29) sceneState.sceneEvent = 24;
    // A tenth of the scene time, formed in double and rounded once.
    renderGlowGrid(a, static_cast<float>(0.1 * static_cast<double>(in.t)));
    drawDashedBands(a);
    applyFlash(a, in.t, sceneState.sceneEvent);
    const bool blurred = blurTransitionStep(in.t, 30, 30, a, b);
    surfaceB->unlock();
    surfaceA->unlock();
    return blurred ? surfaceB : surfaceA;
}
