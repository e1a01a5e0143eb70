// Start-up and shutdown of the 3D assets.
#include "render3d/scene_assets.h"

#include "raster/textures.h"
#include "render3d/depth_steps.h"
#include "render3d/mesh_builders.h"
#include "render3d/object_maps.h"
#include "render3d/ripple.h"
#include "render3d/shade_ramps.h"

void create3DTables(RippleTables& ripple, std::vector<std::int32_t>& rippleMap) {
    buildRippleTables(ripple);
    // The map is allocated anew right after the tables it is built from: where
    // the three buffers land relative to one another decides how the map's
    // rebuild shares the cache, and this is the placement the frame times
    // were measured with.
    std::vector<std::int32_t>(kRippleTexels, 0).swap(rippleMap);
}

void build3DObjects(ShadeRamps& ramps, SceneObjects& objects) {
    constexpr int kHelixVertices = 500;
    constexpr int kSphereLevels = 4;
    constexpr int kGridSide = 28;

    buildShadeRamps(ramps);

    objects.helix.buildHelix(kHelixVertices);

    adoptMesh(objects.sphere, buildGeosphere(kSphereLevels));
    objects.sphere.computeNormals();
    assignSphereTexCoords(objects.sphere);

    adoptMesh(objects.grid, buildGrid(kGridSide));
    objects.grid.computeNormals();
}

void build3DMaps(ObjectMaps& maps, const ShowTextures& textures, SceneObjects& objects) {
    buildObjectMaps(maps);
    objects.sphere.texture = &textures.rust;
    objects.sphere.envMap = &maps.haloEnv;
    objects.sphere.lightMap = &maps.blueLight;
    objects.grid.texture = &textures.slate;
    objects.grid.envMap = &maps.blobEnv;
    objects.grid.lightMap = nullptr;
}
