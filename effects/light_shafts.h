// Radial light shafts: every destination pixel takes the mean brightness of
// the source along the line from a centre to it, looked up in a tinted ramp.
// The means are built by sweeping four triangles around the centre outwards,
// one row or column at a time, with one running sum per ray.
#pragma once
#include <cstdint>

#include "raster/pixel.h"

// Built once at start-up.
struct ShaftTables {
    // (0.25 + i/255)^2 times a warm (255, 229.5, 191.25) or cool (191.25, 229.5, 255) white.
    Pixel warmRamp[256];
    Pixel coolRamp[256];
    // trunc(32768 / (k + 1)), at most 32767.
    std::int32_t reciprocalTable[1023];
};

// What drawing shafts changes: the tinted ramp and the rays' running sums.
struct ShaftState {
    Pixel shaftRamp[256];       // the ramp of the latest setShaftTint
    std::int32_t rayAccum[1024];  // one running sum per ray of the current sweep
    // Per row and per column of the latest source, the first and last pixel
    // along it that may have a blue byte other than 0 (first > last: none).
    std::int16_t rowLit[1024][2];
    std::int16_t columnLit[1024][2];
};

void buildShaftTables(ShaftTables& tables);

// k (limited to 0 .. 255) moves the shaft ramp from warm (0) to cool (255).
void setShaftTint(const ShaftTables& tables, ShaftState& state, int k);

// Which lines and rays the sweeps visit: only those that can meet a source
// pixel with blue (the show's), or every one (the plain sweep the tests hold
// the culled one to). The same picture.
enum class ShaftSweeps { culled, full };

// Overwrites width x height pixels of dest from the blue bytes of src around
// the centre (cx, cy), through the ramp of the latest tint. Sizes above 1023
// or a centre outside the picture draw nothing.
void drawLightShafts(const ShaftTables& tables, ShaftState& state, int width, int height,
                     Pixel* dest, int destPitch, const Pixel* src, int srcPitch, int cx, int cy,
                     ShaftSweeps sweeps = ShaftSweeps::culled);
