// The four triangle fillers. Each takes one face whose corners the object
// pipeline has transformed, projected and outcoded, and draws it into a
// 320-wide frame; faces it cannot use (back-facing, too near, off one edge,
// zero area, clipped away) draw nothing.
#pragma once
#include "mesh/mesh_records.h"
#include "raster/pixel.h"
#include "raster/texture256.h"

// Adds a flat colour that grows with the face's facing ratio.
void fillGlow(const Face& face, Pixel* pixels, int pitch);
// Flat colour from the base and the facing ratio, depth tested and written.
void fillSolid(const Face& face, Pixel* pixels, int pitch, Pixel baseColour);
// Adds the map addressed by the view normals; depth tested, not written.
void fillLightMapped(const Face& face, Pixel* pixels, int pitch, const Texture256& map);
// Texture by the face's coordinates plus the map by the view normals, replacing
// the pixel; depth tested and written.
void fillTexturedEnv(const Face& face, Pixel* pixels, int pitch, const Texture256& texture,
                     const Texture256& envMap);
