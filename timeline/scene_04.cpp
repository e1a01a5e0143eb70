// Scene 4: the textured tunnel with a helix of flares flying in it, fading in
// from black; on ten rows of each pattern a new event cuts in with a blur.
#include "effects/tunnel.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

namespace {

// The event of an event row; other rows keep the current index. Position 9
// changes it only on rows 0 to 10.
void updateEvent(SceneState& scene, int position, int row) {
    if (position == 9 && row > 10) return;
    switch (row) {
        case 1: scene.sceneEvent = 9; break;
        case 15: scene.sceneEvent = 0; break;
        case 17: scene.sceneEvent = 1; break;
        case 19: scene.sceneEvent = 2; break;
        case 33: scene.sceneEvent = 4; break;
        case 35: scene.sceneEvent = 5; break;
        case 47: scene.sceneEvent = 6; break;
        case 49: scene.sceneEvent = 7; break;
        case 51: scene.sceneEvent = 8; break;
        case 63: scene.sceneEvent = 10; break;
        default: break;
    }
}

}  // namespace

FrameSurface* composeScene4(ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    Pixel* b = state.surfaceB.lock();
    tunnel.drawTunnel(a + kBandOffset, kFrameWidth, 1.5f * in.t);
    renderHelix(a, 995.1f + 0.1f * in.t);
    fadeRows(a, truncToInt(110.0 * in.t));
    updateEvent(state.scene, in.position, in.row);
    const bool blurred = blurTransitionStep(state.scene, in.t, 30, 30, a, b);
    state.surfaceB.unlock();
    state.surfaceA.unlock();
    return blurred ? &state.surfaceB : &state.surfaceA;
}
