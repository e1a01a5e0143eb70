// The precalculation order matters: later steps read what earlier ones built,
// and the two particle clouds take their random values in this order.
#include "timeline/startup.h"

#include "render3d/scene_assets.h"

void drawLoadingScreen(Pixel*) {
    // LOADING-SCREEN
}

void runPrecalculation() {
    // 1. sprite set (credits, greetings, halos, flares, disc), then shade tables
    // PRECALC-SPRITES
    // PRECALC-SHADE-TABLES
    // 2. 3D set-up: depth buffer, ripple tables, ramps, objects, textures, maps
    create3DTables();
    build3DObjects();
    // PRECALC-TEXTURES
    build3DMaps();
    // 3. tunnel with slate and steel
    // PRECALC-TUNNEL
    // 4. rotozoomers
    // PRECALC-ROTOZOOMERS
    // 5. light rays
    // PRECALC-LIGHT-RAYS
    // 6. particle clouds: large (2200) then small (400)
    // PRECALC-CLOUDS
    // 7. light-shaft tables, dot sprite and logo
    // PRECALC-LIGHT-SHAFTS
    // PRECALC-LOGO
}

void releaseLightRays() {
    // RELEASE-LIGHT-RAYS
}

void releaseSceneAssets() {
    release3DAssets();
    // RELEASE-TEXTURES
}

void releaseCreditSprites() {
    // RELEASE-CREDITS
}
