// The precalculation order matters: later steps read what earlier ones built,
// and the two particle clouds take their random values in this order.
#include "timeline/startup.h"

#include "effects/light_rays.h"
#include "effects/light_shafts.h"
#include "effects/particle_cloud.h"
#include "effects/rotozoomer.h"
#include "effects/tunnel.h"
#include "raster/textures.h"

#include "render3d/scene_assets.h"

void drawLoadingScreen(Pixel*) {
    // LOADING-SCREEN
}

void runPrecalculation() {
    // 1. sprite set (credits, greetings, halos, flares, disc), then shade tables
    // PRECALC-SPRITES
    buildShadeTables();
    // 2. 3D set-up: depth buffer, ripple tables, ramps, objects, textures, maps
    create3DTables();
    build3DObjects();
    // PRECALC-TEXTURES
    build3DMaps();
    // 3. tunnel with slate and steel
    tunnel.init(4600.0f, 1400.0f, slateTexture, steelTexture);
    // 4. rotozoomers
    rotozoomA.init();
    rotozoomB.init();
    // 5. light rays
    createLightRays();
    // 6. particle clouds: large (2200) then small (400)
    largeCloud.build(2200);
    smallCloud.build(400);
    // 7. light-shaft tables, dot sprite and logo
    buildShaftTables();
    // PRECALC-LOGO
}

void releaseLightRays() {
    destroyLightRays();
}

void releaseSceneAssets() {
    release3DAssets();
    // RELEASE-TEXTURES
}

void releaseCreditSprites() {
    // RELEASE-CREDITS
}
