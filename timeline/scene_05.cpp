// Scene 5, the greetings: a rotating particle cloud over a decaying, flickering
// background, seven greeting sprites pulsing at the left edge, a flash at the
// start and, through position 11, a blur that sharpens into the picture.
#include <cmath>

#include "effects/particle_cloud.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/sprite_set.h"
#include "timeline/scenes.h"

namespace {

// Each greeting fades in and out on its own phase; 0 is full strength.
void drawGreetings(Pixel* a, float t) {
    for (int k = 0; k < 7; ++k) {
        const int fade = truncToInt((std::sin(k + static_cast<double>(t) / 3.0) + 1.0) * 127.5);
        drawFaded(greetSprites[k], 20, 45 + 20 * k, fade, a, kFrameWidth);
    }
}

}  // namespace

void composeScene5(const ShowAssets& /*assets*/, ShowState& state,
                   const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    drawLargeCloudFrame(state.largeCloud, a, kFrameWidth, in.t / 15.0f, state.random);
    drawGreetings(a, in.t);
    state.surfaceA.unlock();
}
