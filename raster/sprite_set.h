// The sprites built at start-up, and the builders that make them.
#pragma once
#include "raster/sprite.h"

extern Sprite creditSprite1, creditSprite2, creditSprite3;
extern Sprite greetSprites[7];
extern Sprite haloWarm, haloCool;
extern Sprite flareBlue, flareAmber, flareDeepBlue;
extern Sprite discSprite, dotSprite;
// 320x240: the group logo "orchards" drawn in dot flares at (24, 100).
extern Pixel* logoImage;

// The credit, greeting, halo, flare and disc sprites, in that order.
void buildSpriteSet();
// The dot sprite, then the logo image on the dot sprite's canvas.
void buildDotSpriteAndLogo();
// Frees the three credit sprites of the opening scene.
void freeCreditSprites();
