// The 3D objects built at start-up and the order they are built and freed in.
#pragma once
#include "raster/textures.h"
#include "render3d/object3d.h"

extern Object3D* helixObject;
extern Object3D* sphereObject;
extern Object3D* gridObject;

// Ripple tables, ripple map.
void create3DTables();
// Shade ramps, then the helix, the sphere and the grid.
void build3DObjects();
// The three object maps, then attaches them and the textures to the objects.
void build3DMaps(const ShowTextures& textures);
// Objects, maps, then the ripple map and ripple tables.
void release3DAssets();
