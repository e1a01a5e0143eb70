// Show time for offline rendering. Frame k happens at k / fps seconds, the
// music has then been rendered up to sample round(k * 48000 / fps), and the
// scene clock (SimulatedClock) reads that time minus the time of its last reset.
#pragma once
#include <cstdint>

#include "shell/render_settings.h"
#include "timeline/scene_clock.h"

// k / fps, in seconds.
inline double frameSeconds(std::uint64_t frame, int fps) {
    return static_cast<double>(frame) / static_cast<double>(fps);
}

// round(k * 48000 / fps), halves up, in whole integers: the number of samples
// played before frame k.
inline std::uint64_t frameSample(std::uint64_t frame, int fps) {
    const std::uint64_t rate = static_cast<std::uint64_t>(kMixRate);
    const std::uint64_t perSecond = static_cast<std::uint64_t>(fps);
    return (2 * frame * rate + perSecond) / (2 * perSecond);
}
