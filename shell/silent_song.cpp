#include "shell/silent_song.h"

#include <algorithm>
#include <utility>

SilentSong::SilentSong(SongTimeline timeline)
    : timeline_(std::move(timeline)), clock_(timeline_.mixRate()) {}

void SilentSong::start(double now) { seek(0, 0, 0, now); }

void SilentSong::poll(double now) { played_ = std::max(played_, clock_.due(now)); }

void SilentSong::seek(std::uint32_t position, std::uint32_t row, std::uint64_t skipFrames, double now) {
    landing_ = timeline_.startOf(position, row) + skipFrames;
    onRowStart_ = skipFrames == 0;
    played_ = landing_;
    clock_.restart(landing_, now);
}

PlayStatus SilentSong::status() const {
    // A player that has just been moved to a row names it before it renders
    // any of it; otherwise the row holding the last sample rendered.
    if (played_ == landing_ && onRowStart_) return timeline_.statusAfter(landing_ + 1);
    return timeline_.statusAfter(played_);
}
