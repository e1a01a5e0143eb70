// The ten scene compositions. Each locks what it draws into, draws rows 30 to
// 209, unlocks, and returns the surface to present.
#pragma once
#include "timeline/frame_surface.h"
#include "timeline/scene_state.h"

FrameSurface* composeScene1(const SceneInput& in);
FrameSurface* composeScene2(const SceneInput& in);
FrameSurface* composeScene3(const SceneInput& in);
FrameSurface* composeScene4(const SceneInput& in);
FrameSurface* composeScene5(const SceneInput& in);
FrameSurface* composeScene6(const SceneInput& in);
FrameSurface* composeScene7(const SceneInput& in);
FrameSurface* composeScene8(const SceneInput& in);
FrameSurface* composeScene9(const SceneInput& in);
FrameSurface* composeScene10(const SceneInput& in);
