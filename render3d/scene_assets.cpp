// Start-up and shutdown of the 3D assets.
#include "render3d/scene_assets.h"

#include "raster/textures.h"
#include "render3d/depth_steps.h"
#include "render3d/mesh_builders.h"
#include "render3d/object_maps.h"
#include "render3d/ripple.h"
#include "render3d/shade_ramps.h"

Object3D* helixObject = nullptr;
Object3D* sphereObject = nullptr;
Object3D* gridObject = nullptr;

void create3DTables() {
    createRippleTables();
    createRippleMap();
}

void build3DObjects() {
    constexpr int kHelixVertices = 500;
    constexpr int kSphereLevels = 4;
    constexpr int kGridSide = 28;

    buildShadeRamps();

    helixObject = new Object3D;
    helixObject->buildHelix(kHelixVertices);

    sphereObject = new Object3D;
    adoptMesh(*sphereObject, buildGeosphere(kSphereLevels));
    sphereObject->computeNormals();
    assignSphereTexCoords(*sphereObject);

    gridObject = new Object3D;
    adoptMesh(*gridObject, buildGrid(kGridSide));
    gridObject->computeNormals();
}

void build3DMaps(const ShowTextures& textures) {
    buildObjectMaps();
    sphereObject->texture = &textures.rust;
    sphereObject->envMap = haloEnvMap;
    sphereObject->lightMap = blueLightMap;
    gridObject->texture = &textures.slate;
    gridObject->envMap = blobEnvMap;
    gridObject->lightMap = nullptr;
}

void release3DAssets() {
    for (Object3D** object : {&helixObject, &sphereObject, &gridObject}) {
        if (*object) (*object)->release();
        delete *object;
        *object = nullptr;
    }
    releaseObjectMaps();
    destroyRippleMap();
    destroyRippleTables();
}
