// The life of the shared depth buffer: allocation, and the once-per-frame
// bias step that replaces clearing.
#pragma once
#include "mesh/mesh_records.h"

void createDepthBuffer();
void destroyDepthBuffer();
// Raises the bias by one; every 66th step clears rows 30-209 and starts again
// from bias 0. Entries of earlier frames then lose every comparison as long as
// the interpolated reciprocal depths stay below 1.
void depthFrameStep();
