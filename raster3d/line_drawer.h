// Antialiased lines added into a 320 x 240 frame through a 64-entry ramp.
#pragma once
#include "raster/pixel.h"

// Pixels outside the surface are dropped; purely horizontal or vertical lines,
// lines beyond one clip edge and lines under one pixel long draw nothing.
void drawAntialiasedLine(float x0, float y0, float x1, float y1, Pixel* surface,
                         const Pixel* ramp);
