// Scene 10, the close: the makers' logo in flares turned into light shafts
// around a wandering centre, a flash at the start and a fade to black over
// the last rows.
#include <cmath>

#include "effects/light_shafts.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/show_math.h"
#include "raster/sprite_set.h"
#include "timeline/scenes.h"

namespace {

// The tint swings between warm and cool; the centre wanders on two slow waves.
constexpr double kTintSpeed = 0.2;
constexpr double kSwingX = 100.0, kSpeedX = 4.0 / 7.0;
constexpr double kSwingY = 20.0, kPhaseY = 1.0, kSpeedY = 4.0 / 9.0;

}  // namespace

void composeScene10(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    const double t = in.t;
    Pixel* a = state.surfaceA.lock();
    setShaftTint(assets.shafts, state.shafts, truncToInt(128.0 + 127.0 * showCos(kTintSpeed * t)));
    drawLightShafts(assets.shafts, state.shafts, kFrameWidth, kFrameHeight, a, kFrameWidth,
                    assets.sprites.logoImage.data(), kFrameWidth,
                    truncToInt(160.0 + kSwingX * showCos(kSpeedX * t)),
                    truncToInt(120.0 + kSwingY * showSin(kPhaseY + kSpeedY * t)));
    state.surfaceA.unlock();
}
