// Show time of a run at a steady frame rate: frame k happens at k / fps
// seconds, once round(k * rate / fps) samples of music have been rendered.
#pragma once
#include <cstdint>

// k / fps, in seconds.
inline double frameSeconds(std::uint64_t frame, int fps) {
    return static_cast<double>(frame) / static_cast<double>(fps);
}

// round(k * rate / fps), halves up, in whole integers: the number of samples
// played before frame k.
inline std::uint64_t frameSampleAt(std::uint64_t frame, int fps, int rate) {
    const std::uint64_t perSecond = static_cast<std::uint64_t>(fps);
    return (2 * frame * static_cast<std::uint64_t>(rate) + perSecond) / (2 * perSecond);
}
