// The ten scene compositions. Each locks what it draws into, draws rows 30 to
// 209 of its picture into surface A and unlocks; the cued touches (flash,
// fades, blur) are laid over it afterwards.
#pragma once
#include "timeline/show_assets.h"
#include "timeline/show_state.h"

void composeScene1(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene2(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene3(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene4(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene5(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene6(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene7(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene8(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene9(const ShowAssets& assets, ShowState& state, const SceneInput& in);
void composeScene10(const ShowAssets& assets, ShowState& state, const SceneInput& in);
