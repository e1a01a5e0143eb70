// The line drawer's ramp prepared for its loop, so that one look-up gives
// both pixels of a step.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "raster3d/raster_interface.h"

// Entry f holds ramp[63 - f] in its low half and ramp[f] in its high half,
// each with the bits addSaturate drops from its second operand (the low bits
// of green, red and the top byte) already cleared. Made once per ramp and
// draw call, read by every step.
struct LineRamp {
    std::uint64_t pairs[64];
};
LineRamp lineRampOf(const Pixel* ramp);

// drawAntialiasedLine through a prepared ramp: the same pixels.
void drawAntialiasedLine(const RenderTarget& target, float x0, float y0, float x1, float y1,
                         const LineRamp& ramp);

// A line of a list, with the ramp it is drawn through.
struct RampedLine {
    float x0, y0, x1, y1;
    const LineRamp* ramp;  // not null
};
// Draws the lines in their order, each as drawAntialiasedLine draws it.
void drawAntialiasedLines(const RenderTarget& target, const RampedLine* lines, int count);
