// Scene 7: a fast-turning rotozoomer behind the tilted glowing grid, framed by
// dashed bands; rows 27 to 30 of each pattern cut in with four short blurs.
#include "effects/rotozoomer.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

void composeScene7(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    drawRotozoomPlain(a, kFrameWidth, -2.75f * in.t, &assets.textures.slate);
    // A tenth of the scene time, formed in double and rounded once.
    renderGlowGrid(a, state.objects.grid, assets.ramps, state.depth, static_cast<float>(0.1 * static_cast<double>(in.t)));
    drawDashedBands(a);
    state.surfaceA.unlock();
}
