// Scene 10, the close: the makers' logo in flares turned into light shafts
// around a wandering centre, a flash at the start and a fade to black over
// the last rows.
#include <cmath>

#include "effects/light_shafts.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/sprite_set.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

namespace {

constexpr std::int32_t kFadeRow = 56;

// From row 56 on the picture fades from the integer part of t at the first
// such frame, 50 levels per unit of time.
void finalFade(SceneState& scene, Pixel* a, const SceneInput& in) {
    if (in.row < kFadeRow) return;
    if (!scene.oneShot) {
        scene.transitionStart = truncToInt(in.t);
        scene.oneShot = true;
    }
    // fadeRows takes levels below 0 as black.
    const double elapsed = static_cast<double>(in.t) - scene.transitionStart;
    fadeRows(a, truncToInt(255.0 - elapsed * 50.0));
}

}  // namespace

FrameSurface* composeScene10(ShowState& state, const SceneInput& in) {
    const double t = in.t;
    Pixel* a = state.surfaceA.lock();
    setShaftTint(truncToInt(128.0 + 127.0 * std::cos(0.2 * t)));
    drawLightShafts(kFrameWidth, kFrameHeight, a, kFrameWidth, logoImage, kFrameWidth,
                    truncToInt(160.0 + 100.0 * std::cos(0.5714285714285714 * t)),
                    truncToInt(120.0 + 20.0 * std::sin(1.0 + 0.4444444444444444 * t)));
    applyFlash(state.flash, a, in.t, state.scene.sceneEvent);
    finalFade(state.scene, a, in);
    state.surfaceA.unlock();
    return &state.surfaceA;
}
