// Scene 2: a short burst between the opening and the first 3D scene; the
// tunnel's radial rays fill the whole band.
#include "effects/tunnel.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "timeline/scenes.h"

namespace {

constexpr float kRaySpeed = 4.0f;  // ray time per unit of scene time

}  // namespace

void composeScene2(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    assets.tunnel.drawRays(a + kBandOffset, kFrameWidth, kRaySpeed * in.t, &assets.textures.slate);
    state.surfaceA.unlock();
}
