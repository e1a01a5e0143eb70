// Value-noise textures computed from an integer hash: no image is read from disk.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "raster/texture256.h"

double latticeNoise(std::int32_t x, std::int32_t y);
float cosineInterpolate(float a, float b, float t);
// One tiling octave of value noise, in (0, 1].
float smoothNoise(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t period,
                  std::int32_t offsetX, std::int32_t offsetY);
void generateTexture(Pixel* dest, int width, int height, Pixel colour1, Pixel colour2,
                     Pixel colour3, Pixel colour4, float amp1, float amp2, float amp3, float amp4,
                     int period1, int period2, int period3, int period4);

extern Texture256* rustTexture;
extern Texture256* steelTexture;
extern Texture256* slateTexture;

// rust, steel, slate, in that order.
void buildTextures();
void releaseTextures();
