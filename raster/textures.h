// Value-noise textures computed from an integer hash: no image is read from disk.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "raster/texture256.h"

// The lattice hash: a pure function of the integer point, in (-1, 1].
double latticeNoise(std::int32_t x, std::int32_t y);
// a * (1 - c) + b * c with the cosine weight c = (1 - cos(t * pi)) / 2 held as a float.
double cosineInterpolate(float a, float b, float t);
// One octave of value noise, in (0, 1]: lattice corners every period pixels,
// wrapped at size so that the field tiles when the period divides the size.
// The offsets pick an independent field. A period or size of 0 or less gives 0.
double smoothNoise(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t period,
                   std::int32_t offsetX, std::int32_t offsetY);
// smoothNoise(x, y, ...) for x = 0 .. count - 1 into out, the same values, each
// cosine weight worked out once per row.
void smoothNoiseRow(std::int32_t y, std::int32_t count, std::int32_t size, std::int32_t period,
                    std::int32_t offsetX, std::int32_t offsetY, double* out);
// Four octaves weighting four colours into a width x height map (row-major);
// octave 1 weights colour4 and octave 4 colour1. Writes nothing unless width
// equals height and is above 0.
void generateTexture(Pixel* dest, int width, int height, Pixel colour1, Pixel colour2,
                     Pixel colour3, Pixel colour4, float amp1, float amp2, float amp3, float amp4,
                     int period1, int period2, int period3, int period4);

// The three start-up textures.
struct ShowTextures {
    Texture256 rust;   // the sphere's
    Texture256 steel;  // the tunnel's second layer and the wobbled rotozoomer's
    Texture256 slate;  // the tunnel's, the grid's and the other rotozoomers'
};

// rust, steel, slate, in that order.
void buildTextures(ShowTextures& textures);
