// Scene 6: the wobbled rotozoomer with ten halos and fifty flares on one
// breathing circle, a grey lattice growing after the first 24 units of time,
// faded in from black.
#include <cmath>

#include "effects/rotozoomer.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/show_math.h"
#include "raster/show_pi.h"
#include "raster/sprite_set.h"
#include "raster/textures.h"
#include "timeline/scenes.h"

namespace {

constexpr float kRotozoomStart = 581.25f;  // the rotozoomer's time at the scene's start
constexpr float kRotozoomSpeed = 1.2f;     // rotozoomer time per unit of scene time
constexpr float kRotozoomScale = 8.0f;     // the wobbled rotozoomer's time unit
constexpr float kBreathSpeed = 0.2f;       // the circle's breathing per unit of scene time
constexpr float kSpinSpeed = 0.07f;        // the circle's turn per unit of scene time

struct Circle {
    float radius;  // 10 .. 210
    float phase;
};

// Large halos every tenth of a turn, cool at the phase angle, then alternating.
void drawHalos(const SpriteSet& sprites, Pixel* a, Circle c) {
    for (int j = 0; j < 10; ++j) {
        const double angle = c.phase + (2.0 * kShowPi / 10.0) * j;
        const int x = truncToInt(c.radius * showSin(angle) + 160.0);
        const int y = truncToInt(c.radius * showCos(angle) + 120.0);
        drawAdditive(j & 1 ? sprites.haloWarm : sprites.haloCool, x, y, a, kFrameWidth);
    }
}

// Pairs of grey lines, one more every two units of time; beyond i = 10 both
// lines would lie outside the picture.
void drawLattice(Pixel* a, float t) {
    for (int i = 0; i <= 10 && i < 0.5 * t - 12.0; ++i) {
        greyRow(32 * i - 5, a, kFrameWidth);
        greyColumn(32 * i, a, kFrameWidth);
    }
}

// Small flares every fiftieth of a turn, amber at the phase angle, then alternating.
void drawFlares(const SpriteSet& sprites, Pixel* a, Circle c) {
    for (int k = 0; k < 50; ++k) {
        const double angle = c.phase + (2.0 * kShowPi / 50.0) * k;
        drawFlare(k & 1 ? sprites.flareBlue : sprites.flareAmber,
                  static_cast<float>(c.radius * showSin(angle) + 160.0),
                  static_cast<float>(c.radius * showCos(angle) + 120.0), a, kFrameWidth);
    }
}

}  // namespace

void composeScene6(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    const float t = in.t;
    Pixel* a = state.surfaceA.lock();
    drawRotozoomWobbled(assets.rotozoom, a, kFrameWidth, (kRotozoomStart + kRotozoomSpeed * t) * kRotozoomScale,
                        &assets.textures.steel,
                        &assets.steelPacked);
    const float swing = kBreathSpeed * t;
    const Circle circle{(1.1f - static_cast<float>(showCos(static_cast<double>(swing)))) * 100.0f,
                        kSpinSpeed * t};
    drawHalos(assets.sprites, a, circle);
    drawLattice(a, t);
    drawFlares(assets.sprites, a, circle);
    state.surfaceA.unlock();
}
