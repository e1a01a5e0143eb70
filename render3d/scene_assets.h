// The 3D objects built at start-up and the order they are built in. The
// ramps and maps are only read afterwards; the objects' vertices are
// rewritten by every frame that draws them.
#pragma once
#include "raster/textures.h"
#include "render3d/object3d.h"
#include "render3d/object_maps.h"
#include "render3d/ripple.h"
#include "render3d/shade_ramps.h"

struct SceneObjects {
    Object3D helix;
    Object3D sphere;
    Object3D grid;
};

// The ripple tables, then a fresh ripple map (kRippleTexels entries) after them.
void create3DTables(RippleTables& ripple, std::vector<std::int32_t>& rippleMap);
// Shade ramps, then the helix, the sphere and the grid.
void build3DObjects(ShadeRamps& ramps, SceneObjects& objects);
// The three object maps, then attaches them and the textures to the objects.
void build3DMaps(ObjectMaps& maps, const ShowTextures& textures, SceneObjects& objects);
