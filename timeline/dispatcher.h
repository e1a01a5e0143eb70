// Turns the song position into a scene, restarts the scene clock on every
// change of scene and composes the frame.
#pragma once
#include <cstdint>

#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/scene_clock.h"
#include "timeline/show_assets.h"
#include "timeline/show_state.h"

// SongTime = position * 64 + row; every pattern counts as 64 rows.
std::int32_t songTimeOf(const PlayStatus& status);

// 1 to 10, or -1 once the show is over.
std::int32_t selectScene(const PlayStatus& status);

// The surface to present (A or B), or nullptr when the show is over: the
// cues evaluated, the scene's picture, then the cued touches over it. Leaves
// both surfaces unlocked.
FrameSurface* composeFrame(const ShowAssets& assets, ShowState& state, const PlayStatus& status,
                           SceneClock& clock);

// A scene's composition: draws its picture into surface A (scene 1 uses B as
// a canvas too) and leaves both unlocked.
using SceneComposition = void (*)(const ShowAssets& assets, ShowState& state,
                                  const SceneInput& in);

// Scenes 1 to 10, in order.
extern const SceneComposition sceneCompositions[10];

// composeFrame with the ten compositions given (composeFrame passes sceneCompositions).
FrameSurface* composeFrameWith(const ShowAssets& assets, ShowState& state,
                               const PlayStatus& status, SceneClock& clock,
                               const SceneComposition (&compositions)[10]);

// The cued touches over a scene's picture, in this order: the fade from black,
// the flash, the fade to black and the blur. Returns B when the blur drew into
// it, else A.
FrameSurface* layCuedTouches(ShowState& state, const SceneInput& in);
