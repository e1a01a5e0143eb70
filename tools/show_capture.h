// The show run offline: the same start-up as the show, then frame after frame
// on the simulated clock, each one handed to a visitor together with the
// music that plays until the next frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "raster/pixel.h"
#include "timeline/play_status.h"
#include "timeline/song_timeline.h"
#include "tools/offline_player.h"

struct CapturedFrame {
    std::uint64_t index = 0;
    PlayStatus status;             // what the player reported for this frame
    std::int32_t scene = 0;        // the scene that composed it
    float t = 0.0f;                // the scene time the composition used
    const Pixel* picture = nullptr;  // 320x240 as the console shows it
    double composeMs = 0.0;        // time spent in composeFrame
    const std::int16_t* audio = nullptr;  // stereo music from this frame to the next
    std::size_t audioFrames = 0;
};

struct ShowRun {
    double precalcMs = 0.0;
    std::uint64_t frames = 0;      // frames visited
    PlayStatus lastStatus;         // the status of the last frame visited
};

// The longest show a capture renders: one hour of show time.
inline constexpr double kMaxShowSeconds = 3600.0;

// Returns false to stop the run early.
using FrameVisitor = std::function<bool(const CapturedFrame&)>;

// The frames of a run to visit: first .. end-1. A run from a later first
// frame seeks there through the song's timeline (which must then be given
// and usable) and renders the music from the start, so that frames, status
// and music are those of the whole run.
struct FrameRange {
    std::uint64_t first = 0;
    std::uint64_t end = UINT64_MAX;
    const SongTimeline* song = nullptr;
};

// Builds the surfaces and every asset, then composes frame k at k / fps
// seconds until composeFrame returns none, the range ends or the visitor
// stops. Throws CaptureError if the song loops without the show ever ending,
// the show runs past kMaxShowSeconds, or the player does not reach the first
// frame's row where the timeline says. Each run owns its show: runs one after
// the other draw the same frames.
ShowRun runShow(OfflinePlayer& player, int fps, const FrameVisitor& visit, const FrameRange& range = {});
