// Everything a frame changes: the scenes' shared state, the flash, the random
// source, the light shafts' tint and sums, the depth buffer and the two surfaces. A fresh ShowState
// is the state before the first frame, so two shows started one after the
// other draw the same frames.
#pragma once
#include "effects/light_shafts.h"
#include "effects/random_source.h"
#include "render3d/depth_steps.h"
#include "timeline/frame_surface.h"
#include "timeline/scene_state.h"
#include "timeline/transitions.h"

struct ShowState {
    SceneState scene;
    Flash flash;
    RandomSource random;
    ShaftState shafts;
    DepthBuffer depth;      // the 3D renders' depth buffer and its bias
    FrameSurface surfaceA;  // every scene's picture
    FrameSurface surfaceB;  // the second canvas: scene 1 and the blur transitions
};
