// Show time for offline rendering. Frame k happens at k / fps seconds, the
// music has then been rendered up to sample round(k * 48000 / fps), and the
// scene clock reads that time minus the time of its last reset. Nothing moves
// while a frame is composed.
#pragma once
#include <cstdint>

#include "shell/render_settings.h"
#include "timeline/scene_clock.h"

class SimulatedClock final : public SceneClock {
public:
    void advanceTo(double seconds) { now_ = seconds; }
    double time() override { return now_ - start_; }
    void set(double seconds) override { start_ = now_ - seconds; }

private:
    double now_ = 0.0;
    double start_ = 0.0;  // show time at which the clock read 0
};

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
