// Show time for offline rendering. Frame k happens at k / fps seconds, the
// music has then been rendered up to sample round(k * 48000 / fps), and the
// scene clock (SimulatedClock) reads that time minus the time of its last reset.
#pragma once
#include <cstdint>

#include "shell/render_settings.h"
#include "timeline/frame_times.h"
#include "timeline/scene_clock.h"

// The number of samples at the mix rate played before frame k.
inline std::uint64_t frameSample(std::uint64_t frame, int fps) { return frameSampleAt(frame, fps, kMixRate); }
