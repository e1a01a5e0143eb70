// Scene 4: the textured tunnel with a helix of flares flying in it, fading in
// from black; on ten rows of each pattern a new event cuts in with a blur.
#include "effects/tunnel.h"
#include "raster/frame_layout.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"

void composeScene4(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    assets.tunnel.drawTunnel(a + kBandOffset, kFrameWidth, 1.5f * in.t);
    renderHelix(a, state.objects.helix, assets.ramps, state.depth, 995.1f + 0.1f * in.t);
    state.surfaceA.unlock();
}
