// The line drawer with every interior pixel tested against the surface, as
// the plain reference that the drawer's faster path is held to in the tests.
#pragma once
#include "raster/pixel.h"
#include "raster3d/raster_interface.h"

// Draws exactly what drawAntialiasedLine draws.
void drawAntialiasedLineChecked(const RenderTarget& target, float x0, float y0, float x1, float y1,
                                const Pixel* ramp);
