// The sprites built at start-up, and the builders that make them.
#pragma once
#include <vector>

#include "raster/sprite.h"

struct SpriteSet {
    Sprite creditSprite1, creditSprite2, creditSprite3;
    Sprite greetSprites[7];
    Sprite haloWarm, haloCool;
    Sprite flareBlue, flareAmber, flareDeepBlue;
    Sprite discSprite, dotSprite;
    // 320x240: the group logo "orchards" drawn in dot flares at (24, 100).
    std::vector<Pixel> logoImage;
};

// The credit, greeting, halo, flare and disc sprites, in that order.
void buildSpriteSet(SpriteSet& sprites);
// The dot sprite, then the logo image drawn with it.
void buildDotSpriteAndLogo(SpriteSet& sprites);
// Frees the three credit sprites of the opening scene.
void freeCreditSprites(SpriteSet& sprites);
