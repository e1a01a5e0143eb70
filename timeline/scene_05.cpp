// Scene 5, the greetings: a rotating particle cloud over a decaying, flickering
// background, seven greeting sprites pulsing at the left edge, a flash at the
// start and, through position 11, a blur that sharpens into the picture.
#include <cmath>

#include "effects/particle_cloud.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/show_math.h"
#include "raster/sprite_set.h"
#include "timeline/scenes.h"

namespace {

constexpr int kGreetingX = 20, kFirstGreetingY = 45, kGreetingSpacing = 20;
constexpr double kGreetingSlowdown = 3.0;  // scene time per unit of a greeting's phase
constexpr float kCloudSlowdown = 15.0f;    // scene time per unit of cloud time

// Each greeting fades in and out on its own phase; 0 is full strength.
void drawGreetings(const SpriteSet& sprites, Pixel* a, float t) {
    for (int k = 0; k < 7; ++k) {
        const int fade =
            truncToInt((showSin(k + static_cast<double>(t) / kGreetingSlowdown) + 1.0) * 127.5);
        drawFaded(sprites.greetSprites[k], kGreetingX, kFirstGreetingY + kGreetingSpacing * k, fade, a,
                  kFrameWidth);
    }
}

}  // namespace

void composeScene5(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    Pixel* a = state.surfaceA.lock();
    drawLargeCloudFrame(state.largeCloud, assets.sprites, a, kFrameWidth, in.t / kCloudSlowdown, state.random);
    drawGreetings(assets.sprites, a, in.t);
    state.surfaceA.unlock();
}
