// Everything the precalculation builds for the show, in one place: built once
// by the Show in the fixed start-up order and only read afterwards.
#pragma once
#include "effects/light_shafts.h"
#include "effects/rotozoomer.h"
#include "effects/tunnel.h"
#include "raster/sprite_set.h"
#include "raster/textures.h"
#include "render3d/object_maps.h"
#include "render3d/ripple.h"
#include "render3d/shade_ramps.h"

struct ShowAssets {
    SpriteSet sprites;          // credits, greetings, halos, flares, discs and the logo
    RippleTables ripple;        // what the two grids' ripple map is rebuilt from
    ShowTextures textures;
    ShadeRamps ramps;           // the wire overlays' and the helix chain's
    ObjectMaps maps;            // what the sphere and the grid reflect
    Tunnel tunnel;              // with slate and steel
    RotozoomTables rotozoom;    // also the cosine ramp of scene 3's dissolve
    PackedTexture slatePacked;  // the slate texture as the smooth rotozoomer reads it
    PackedTexture steelPacked;  // the steel texture as the wobbled rotozoomer reads it
    ShaftTables shafts;
};
