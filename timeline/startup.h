// What the show does before its first frame and after its last: the loading
// screen, the precalculation of every asset in its fixed order, and the
// release of those assets. The show and the capture tool run the same steps.
#pragma once
#include "effects/random_source.h"
#include "raster/pixel.h"
#include "timeline/show_assets.h"

// The five grey lines of the loading screen, drawn into a cleared 320x240 picture.
void drawLoadingScreen(Pixel* pixels);

// Builds every table, texture, sprite, mesh and effect, strictly in order;
// the particle clouds take their layout from the random source.
void runPrecalculation(ShowAssets& assets, RandomSource& random);

// Frees what the precalculation built, in the shutdown order: the light rays,
// then the textures, maps and 3D objects, then the credit sprites.
void releaseLightRays();
void releaseSceneAssets();
void releaseCreditSprites();
