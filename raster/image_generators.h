// Start-up painters of soft light: the glow that turns hard text into glowing
// text, radial light blobs and soft-rimmed discs. Distances are measured in half
// pixels, r = 0.5 * sqrt(dx^2 + dy^2).
#pragma once
#include <cstdint>

#include "raster/pixel.h"

// Rewrites rows 29-211 of a 320x240 canvas (pitch 320) in memory order: each
// pixel becomes the mean of its four neighbours as they stand at that moment
// (left and upper already rewritten) less 16 per channel, limited below at 0.
void spreadGlow(Pixel* canvas);

// Adds a radial blob centred on (cx, cy) to width x height pixels of dest:
// 0.65 exp(-gaussCoef r^2) + 0.7 exp(-expCoef r), tinted per channel, with an
// optional faint ring peaking at r = 33.
void addLightBlob(int cx, int cy, int width, int height, Pixel* dest, int pitch, float red,
                  float green, float blue, float expCoef, float gaussCoef, bool ring);
// The same blob worked out afresh at every pixel (addLightBlob works each
// squared distance out once): the reference the fast one is tested against.
void addLightBlobEachPixel(int cx, int cy, int width, int height, Pixel* dest, int pitch, float red,
                           float green, float blue, float expCoef, float gaussCoef, bool ring);

// Adds a grey disc, full white out to r = radius and fading to black over the
// next unit of r, to width x height pixels of dest (pitch = width).
void addSoftDisc(Pixel* dest, int width, int height, int cx, int cy, int radius);
