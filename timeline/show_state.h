// Everything a frame changes: the scenes' shared state, the flash, the random
// source, the light shafts' tint and sums, the depth buffer, the 3D objects
// and the ripple map, the particle clouds and light rays, the occluder, the
// glow spans of scene 1 and the two surfaces. A fresh ShowState is the state before the first frame, so two
// shows started one after the other draw the same frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/light_rays.h"
#include "effects/light_shafts.h"
#include "effects/particle_cloud.h"
#include "effects/random_source.h"
#include "render3d/depth_steps.h"
#include "render3d/ripple.h"
#include "render3d/scene_assets.h"
#include "render3d/scene_renders.h"
#include "timeline/frame_surface.h"
#include "timeline/scene_state.h"
#include "timeline/transitions.h"

struct ShowState {
    SceneState scene;
    Flash flash;
    RandomSource random;
    ShaftState shafts;
    DepthBuffer depth;      // the 3D renders' depth buffer and its bias
    // Built at start-up; each frame that draws one rewrites its vertices (and
    // the morphing sphere the time of its morph).
    SceneObjects objects;
    // The grids' ripple map, rebuilt by each frame that draws one.
    std::vector<std::int32_t> rippleMap = std::vector<std::int32_t>(kRippleTexels, 0);
    // Built at start-up; every frame turns them and rewrites each particle's
    // camera-space and screen position.
    ParticleCloud largeCloud, smallCloud;
    // Built at start-up; the noise of the rays is kept from frame to frame.
    LightRays lightRays;
    // The solid blob of scene 9, whose shadow the rays cast; 0 means empty.
    std::vector<Pixel> occluder = std::vector<Pixel>(kFramePixels, 0u);
    // What scene 1's two layers of its sphere keep between them.
    GlowSphereLayers glowSphere;
    FrameSurface surfaceA;  // every scene's picture
    FrameSurface surfaceB;  // the second canvas: scene 1 and the blur transitions
};
