// The ten scene compositions. Each locks what it draws into, draws rows 30 to
// 209, unlocks, and returns the surface to present.
#pragma once
#include "timeline/show_state.h"

FrameSurface* composeScene1(ShowState& state, const SceneInput& in);
FrameSurface* composeScene2(ShowState& state, const SceneInput& in);
FrameSurface* composeScene3(ShowState& state, const SceneInput& in);
FrameSurface* composeScene4(ShowState& state, const SceneInput& in);
FrameSurface* composeScene5(ShowState& state, const SceneInput& in);
FrameSurface* composeScene6(ShowState& state, const SceneInput& in);
FrameSurface* composeScene7(ShowState& state, const SceneInput& in);
FrameSurface* composeScene8(ShowState& state, const SceneInput& in);
FrameSurface* composeScene9(ShowState& state, const SceneInput& in);
FrameSurface* composeScene10(ShowState& state, const SceneInput& in);
