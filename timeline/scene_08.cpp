// Scene 8: the morphing textured blob over a smooth rotozoomer, with a column
// of assembly code scrolling up on the right; it fades in from black.
#include "effects/rotozoomer.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

namespace {

constexpr float kRotozoomSpeed = 1.5f;  // rotozoomer time per unit of scene time
constexpr float kBlobStart = 1350.0f;   // the blob's time at the scene's start
constexpr float kBlobSpeed = 0.1f;      // blob time per unit of scene time

}  // namespace

void composeScene8(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    drawRotozoomSmooth(a, kFrameWidth, kRotozoomSpeed * in.t, &assets.textures.slate, &assets.slatePacked);
    renderMorphBlob(a, state.objects.sphere, assets.ramps, state.depth, kBlobStart + kBlobSpeed * in.t);
    drawCodeListing(a, in.t);
    state.surfaceA.unlock();
}
