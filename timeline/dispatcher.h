// Turns the song position into a scene, restarts the scene clock on every
// change of scene and composes the frame.
#pragma once
#include <cstdint>

#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/scene_clock.h"

// SongTime = position * 64 + row; every pattern counts as 64 rows.
std::int32_t songTimeOf(const PlayStatus& status);

// 1 to 10, or -1 once the show is over; writes the scene's set-up values.
std::int32_t selectScene(const PlayStatus& status);

// The surface to present (A or B), or nullptr when the show is over. Leaves
// both surfaces unlocked.
FrameSurface* composeFrame(const PlayStatus& status, SceneClock& clock);
