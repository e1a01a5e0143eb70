// The 256 x 256 maps the objects borrow: the grey halo and the blue light the
// sphere reflects, and the two-blob map the grid reflects.
#pragma once
#include "raster/texture256.h"

struct ObjectMaps {
    Texture256 haloEnv;    // the sphere's environment
    Texture256 blueLight;  // the sphere's light
    Texture256 blobEnv;    // the grid's environment
};

// The halo, the blue light, the blobs, in that order.
void buildObjectMaps(ObjectMaps& maps);
