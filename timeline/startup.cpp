// The precalculation order matters: later steps read what earlier ones built,
// and the two particle clouds take their random values in this order.
#include "timeline/startup.h"

#include "effects/light_rays.h"
#include "effects/light_shafts.h"
#include "effects/particle_cloud.h"
#include "effects/rotozoomer.h"
#include "effects/tunnel.h"
#include "raster/font.h"
#include "raster/frame_layout.h"
#include "raster/sprite_set.h"
#include "raster/textures.h"
#include "render3d/scene_assets.h"

void drawLoadingScreen(Pixel* pixels) {
    // White text averaged onto black: the lines show in grey 0x7F7F7F.
    constexpr Pixel kWhite = 0xFFFFFF;
    font.drawTextSmall("Tarn Win32 v1.0.3\n", 5, 40, kWhite, pixels, kFrameWidth);
    font.drawTextSmall("an orchards production, 1999\n", 5, 55, kWhite, pixels, kFrameWidth);
    font.drawTextSmall("  OpenPTC Win32 v1.0.17\n", 5, 85, kWhite, pixels, kFrameWidth);
    font.drawTextSmall("  MIDAS Digital Audio System v1.1.2\n", 5, 100, kWhite, pixels, kFrameWidth);
    font.drawTextSmall("loading...\n", 5, 130, kWhite, pixels, kFrameWidth);
}

void runPrecalculation(ShowAssets& assets, ShowState& state) {
    // 1. sprite set (credits, greetings, halos, flares, disc), then shade tables
    buildSpriteSet(assets.sprites);
    buildShadeTables(assets.rotozoom);
    // 2. 3D set-up: ripple tables, ramps, objects, textures, maps
    const ShowTextures& textures = assets.textures;
    create3DTables(assets.ripple, state.rippleMap);
    build3DObjects(assets.ramps, state.objects);
    buildTextures(assets.textures);
    build3DMaps(assets.maps, textures, state.objects);
    // 3. tunnel with slate and steel
    assets.tunnel.init(4600.0f, 1400.0f, &textures.slate, &textures.steel);
    // 4. rotozoomers: the wobble table and the packed textures
    buildWaveTable(assets.rotozoom);
    packTexture(assets.slatePacked, &textures.slate);
    packTexture(assets.steelPacked, &textures.steel);
    // 5. light rays
    state.lightRays.init();
    // 6. particle clouds: large (2200) then small (400)
    state.largeCloud.build(2200, state.random);
    state.smallCloud.build(400, state.random);
    // 7. light-shaft tables, dot sprite and logo
    buildShaftTables(assets.shafts);
    buildDotSpriteAndLogo(assets.sprites);
}

void releaseCreditSprites(ShowAssets& assets) {
    freeCreditSprites(assets.sprites);
}
