// The depth buffer of the 3D renders: its storage, the render target that
// hands it to the fillers, and the once-per-frame bias step that replaces
// clearing.
#pragma once
#include <cstdint>

#include "raster/frame_layout.h"
#include "raster/pixel.h"
#include "raster3d/raster_interface.h"

// 320 x 240 floats indexed like the frame. A stored value is an interpolated
// invDepth plus the bias; larger is nearer. The bias rises by one each frame
// instead of clearing, and the band is cleared only when the bias resets.
struct DepthBuffer {
    float values[kFramePixels] = {};
    float bias = 0.0f;
    std::int32_t frameCounter = 0;
};

// Frame pixels (320 wide) over this depth buffer at its current bias.
inline RenderTarget renderTarget(Pixel* pixels, DepthBuffer& depth) {
    return {pixels, depth.values, kFrameWidth, depth.bias};
}

// Back to the state at start: all zero, bias 0.
void resetDepthBuffer(DepthBuffer& depth);

// Raises the bias by one 65 times; the 66th step clears rows 30-209 and starts
// again from bias 0. Entries of earlier frames then lose every comparison as long as
// the interpolated reciprocal depths stay below 1.
void depthFrameStep(DepthBuffer& depth);
