// Colour ramps for the antialiased wire lines: 64 ramps per set, ramp 0 the
// brightest, each ramp 64 entries rising to its full colour.
#pragma once
#include "raster/pixel.h"

struct ShadeRampSet {
    Pixel entries[64 * 64];
    // Ramp r as the line drawer reads it: 64 entries.
    const Pixel* operator[](int r) const { return entries + 64 * r; }
};

struct ShadeRamps {
    ShadeRampSet teal;   // front faces of the cool wire overlays
    ShadeRampSet navy;   // back faces of the cool wire overlays
    ShadeRampSet amber;  // front faces of the warm wire overlays
    ShadeRampSet umber;  // back faces of the warm wire overlays
    ShadeRampSet azure;  // links of the helix chain
};

// Entry i = colour * (i + 1) / 64 per channel, with the low bits of red and
// green (and the top byte) cleared so the saturating add can carry into them.
void fillShadeRamp(Pixel* ramp, Pixel colour);
// Fills the five sets; ramp r darkens the base colour by trunc(r * 3.984375) / 256.
void buildShadeRamps(ShadeRamps& ramps);
