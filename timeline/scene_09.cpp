// Scene 9: the solid morphing blob in front of radiating light rays. The blob
// is rendered into the occluder buffer, whose shadow the rays cast, a small
// particle cloud drifts behind it, and the blob is laid over the picture.
#include <algorithm>

#include "effects/light_rays.h"
#include "effects/particle_cloud.h"
#include "raster/frame_layout.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"

namespace {

constexpr float kBlobSlowdown = 6.0f;    // scene time per unit of blob time
constexpr float kRaySpeed = 2.0f;        // ray time per unit of scene time
constexpr float kCloudSlowdown = 15.0f;  // scene time per unit of cloud time

// Rows 29 to 212 of the occluder: the band and the margin the rays read.
constexpr int kOccluderFirst = 29 * kFrameWidth;
constexpr int kOccluderCount = (213 - 29) * kFrameWidth;

void clearOccluder(Pixel* occluder) { std::fill_n(occluder + kOccluderFirst, kOccluderCount, 0u); }

// Copies every drawn (non-zero) occluder pixel of the band onto a.
void overlayOccluder(Pixel* a, const Pixel* occluder) {
    const Pixel* src = occluder + kBandOffset;
    Pixel* dst = a + kBandOffset;
    // Every pixel is rewritten (with itself where the occluder is empty), so
    // that the loop has no branch.
    for (int i = 0; i < kBandPixels; ++i) dst[i] = src[i] != 0 ? src[i] : dst[i];
}

}  // namespace

void composeScene9(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    Pixel* occluder = state.occluder.data();
    clearOccluder(occluder);
    renderSolidBlob(occluder, state.objects.sphere, assets.ramps, state.depth, in.t / kBlobSlowdown);
    state.lightRays.drawLightRays(a, kFrameWidth, kRaySpeed * in.t, occluder, kFrameWidth);
    drawSmallCloudFrame(state.smallCloud, assets.sprites, a, kFrameWidth, in.t / kCloudSlowdown);
    overlayOccluder(a, occluder);
    state.surfaceA.unlock();
}
