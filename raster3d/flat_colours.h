// The flat colours of the glow and solid fillers, lit by how squarely a face
// turns towards the viewer.
#pragma once
#include "mesh/mesh_records.h"
#include "raster/pixel.h"

// The z component of the unit normal in camera space of the face with corners
// a, b, c at these view positions (not the vertex normals). A face is lit
// only above 0; a zero-length or unusable normal gives 0.
float facingRatio(const Vec3& a, const Vec3& b, const Vec3& c);

// Red, green and blue from the 8th, 6th and 4th powers of the facing ratio:
// white-hot when square on, a deep blue at grazing angles, 0 when not lit.
Pixel glowColour(float facing);

// Each channel of the base brightened by the 4th power of the facing ratio and
// darkened by its square, never below 1 while lit; 0 when not lit.
Pixel solidColour(float facing, Pixel baseColour);
