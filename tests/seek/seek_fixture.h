// What the seek tests share: the composed module's bytes, its timeline at
// 48 kHz, the whole show's hash lines at 60 fps, and the hash line of a frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "timeline/frame_surface.h"
#include "timeline/show.h"
#include "timeline/song_timeline.h"

inline constexpr int kShowFps = 60;
inline constexpr int kMixRateHz = 48000;

// The show's music, as tarn-compose writes it.
const std::vector<char>& moduleBytes();
const SongTimeline& showTimeline();
// show_hashes.txt without its comments: line k is frame k's.
const std::vector<std::string>& showHashLines();
// The --hash line of frame `index`, composed into `shown` with `status` and `clock`.
std::string hashLineOf(std::uint64_t index, const PlayStatus& status, std::int32_t scene, SceneClock& clock,
                       const FrameSurface& shown);
