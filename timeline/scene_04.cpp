// Scene 4: the textured tunnel with a helix of flares flying in it, fading in
// from black; on ten rows of each pattern a new event cuts in with a blur.
#include "effects/tunnel.h"
#include "raster/frame_layout.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"

namespace {

constexpr float kTunnelSpeed = 1.5f;  // tunnel time per unit of scene time
// The helix's time at the scene's start, and per unit of scene time.
constexpr float kHelixStart = 995.1f, kHelixSpeed = 0.1f;

}  // namespace

void composeScene4(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    assets.tunnel.drawTunnel(a + kBandOffset, kFrameWidth, kTunnelSpeed * in.t);
    renderHelix(a, state.objects.helix, assets.ramps, assets.sprites, state.depth, kHelixStart + kHelixSpeed * in.t);
    state.surfaceA.unlock();
}
