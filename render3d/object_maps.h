// The 256 x 256 maps the objects borrow: the grey halo and the blue light the
// sphere reflects, and the two-blob map the grid reflects.
#pragma once
#include "raster/texture256.h"

extern Texture256* haloEnvMap;
extern Texture256* blueLightMap;
extern Texture256* blobEnvMap;

// haloEnvMap, blueLightMap, blobEnvMap, in that order.
void buildObjectMaps();
void releaseObjectMaps();
