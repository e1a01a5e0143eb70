// Scene 7: a fast-turning rotozoomer behind the tilted glowing grid, framed by
// dashed bands; rows 27 to 30 of each pattern cut in with four short blurs.
#include "effects/rotozoomer.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

namespace {

constexpr float kTurnSpeed = -2.75f;  // rotozoomer time per unit of scene time: turning back
constexpr double kSheetSpeed = 0.1;   // sheet time per unit of scene time, in double

}  // namespace

void composeScene7(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    drawRotozoomPlain(a, kFrameWidth, kTurnSpeed * in.t, &assets.textures.slate);
    // A tenth of the scene time, formed in double and rounded once.
    renderGlowGrid(a, state.objects.grid, assets.ramps, assets.sprites, assets.ripple,
                   state.rippleMap.data(), state.depth,
                   static_cast<float>(kSheetSpeed * static_cast<double>(in.t)));
    drawDashedBands(a);
    state.surfaceA.unlock();
}
