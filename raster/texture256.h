// A 256x256 map of pixels, addressed with the low byte of each coordinate so
// that it wraps: texel (row, column) sits at row * 256 + column.
#pragma once
#include "raster/pixel.h"

struct Texture256 {
    Pixel texels[256 * 256];
};
