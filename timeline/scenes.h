// The ten scene compositions. Each locks what it draws into, draws rows 30 to
// 209 of its picture into surface A and unlocks; the cued touches (flash,
// fades, blur) are laid over it afterwards.
#pragma once
#include "timeline/show_state.h"

void composeScene1(ShowState& state, const SceneInput& in);
void composeScene2(ShowState& state, const SceneInput& in);
void composeScene3(ShowState& state, const SceneInput& in);
void composeScene4(ShowState& state, const SceneInput& in);
void composeScene5(ShowState& state, const SceneInput& in);
void composeScene6(ShowState& state, const SceneInput& in);
void composeScene7(ShowState& state, const SceneInput& in);
void composeScene8(ShowState& state, const SceneInput& in);
void composeScene9(ShowState& state, const SceneInput& in);
void composeScene10(ShowState& state, const SceneInput& in);
