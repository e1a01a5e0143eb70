// What the show does before its first frame and after its last: the loading
// screen, the precalculation of every asset in its fixed order, and the
// release of those assets. Show (timeline/show.h) runs them for every front end.
#pragma once
#include "effects/random_source.h"
#include "raster/pixel.h"
#include "timeline/show_assets.h"
#include "timeline/show_state.h"

// The five grey lines of the loading screen, drawn into a cleared 320x240 picture.
void drawLoadingScreen(Pixel* pixels);

// Builds every table, texture, sprite, mesh and effect, strictly in order:
// the constant ones into assets, the clouds and the light rays (which frames
// change) into state; the clouds take their layout from its random source.
void runPrecalculation(ShowAssets& assets, ShowState& state);

// Frees the credit sprites first at shutdown; the rest of the assets and the
// state go with their owner.
void releaseCreditSprites(ShowAssets& assets);
