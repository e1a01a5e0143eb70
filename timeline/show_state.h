// Everything a frame changes and a later frame reads: the scenes' shared
// state, the flash, the random source and the two surfaces. A fresh ShowState
// is the state before the first frame, so two shows started one after the
// other draw the same frames.
#pragma once
#include "effects/random_source.h"
#include "timeline/frame_surface.h"
#include "timeline/scene_state.h"
#include "timeline/transitions.h"

struct ShowState {
    SceneState scene;
    Flash flash;
    RandomSource random;
    FrameSurface surfaceA;  // every scene's picture
    FrameSurface surfaceB;  // the second canvas: scene 1 and the blur transitions
};
