// Scene 1, the opening: a glowing sphere rendered into B is spread into light
// shafts in A around a wandering centre, then drawn again sharp on top; the
// three credits appear in turn during positions 1 and 2.
#include <cmath>

#include "effects/light_shafts.h"
#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/show_math.h"
#include "raster/sprite_set.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"

namespace {

struct CreditCentre {
    int x, y;
};
constexpr CreditCentre kUpperCredit{160, 85};
constexpr CreditCentre kLowerCredit{160, 155};

// The credits of this row. Each starts at full strength (fade 0, from the low
// byte of the sum) and fades out over its rows. The shaft layer stretches them
// by `stretch` (the third by `stretch3`) and ends the first two one row sooner.
void drawCredits(const SpriteSet& sprites, Pixel* dest, const SceneInput& in, float stretch,
                 float stretch3, int lastRowExtra) {
    const int p = in.position, r = in.row;
    if (p == 1 && r >= 11 && r <= 27 + lastRowExtra)
        drawScaled(sprites.creditSprite2, kUpperCredit.x, kUpperCredit.y, stretch, 1.0f, (15 * r + 91) & 255,
                   dest, kFrameWidth);
    if (p == 1 && r >= 39 && r <= 57 + lastRowExtra)
        drawScaled(sprites.creditSprite1, kLowerCredit.x, kLowerCredit.y, stretch, 1.0f, (13 * r + 5) & 255,
                   dest, kFrameWidth);
    if (p == 2 && r <= 20)
        drawScaled(sprites.creditSprite3, kUpperCredit.x, kUpperCredit.y, stretch3, 1.0f, (13 * r - 13) & 255,
                   dest, kFrameWidth);
}

// The tint swings between warm and cool; the centre wanders on two slow waves.
constexpr double kTintSpeed = 0.2;
constexpr double kSwingX = 90.0, kSpeedX = 0.5;
constexpr double kSwingY = 25.0, kSpeedY = 4.0 / 11.0;

void drawShaftsAround(const ShaftTables& tables, ShaftState& shafts, Pixel* a, const Pixel* b,
                      float t) {
    const double time = t;
    setShaftTint(tables, shafts, truncToInt(128.0 + 127.0 * showCos(kTintSpeed * time)));
    const int cx = truncToInt(160.0 + kSwingX * showCos(kSpeedX * time));
    const int cy = truncToInt(120.0 + kSwingY * showSin(time * kSpeedY));
    drawLightShafts(tables, shafts, kFrameWidth, kFrameHeight, a, kFrameWidth, b, kFrameWidth, cx, cy);
}

}  // namespace

void composeScene1(const ShowAssets& assets, ShowState& state, const SceneInput& in) {
    // The shaft layer's sphere runs at the float product; the sharp one on top
    // at the product formed in double and rounded once.
    const float shaftSphereTime = 0.1f * in.t;
    const float sharpSphereTime = static_cast<float>(0.1 * double(in.t));
    const float stretch = (static_cast<float>(showSin(double(in.t))) + 1.33f) * 3.0f;
    const float stretch3 = static_cast<float>((showSin(double(in.t) + 1.5) + 1.33) * 3.0);

    state.surfaceB.clear();
    Pixel* a = state.surfaceA.lock();
    Pixel* b = state.surfaceB.lock();
    renderShaftSphere(b, state.glowSphere, state.objects.sphere, assets.ramps, state.depth, shaftSphereTime,
                      in.songTime > 64);
    drawCredits(assets.sprites, b, in, stretch, stretch3, 0);
    drawShaftsAround(assets.shafts, state.shafts, a, b, in.t);
    renderSharpSphere(a, state.glowSphere, state.objects.sphere, assets.ramps, state.depth, sharpSphereTime,
                      in.songTime > 65);
    drawCredits(assets.sprites, a, in, 1.0f, 1.0f, 1);
    state.surfaceB.unlock();
    state.surfaceA.unlock();
}
