// The song without sound and without mixing: its rows laid out from the
// module's bytes (SongTimeline), followed on a quiet clock. It reports what
// rendering the same samples with the player would: the last row started
// before the samples due at the last poll; right after a landing on a row's
// first sample, that row. Past the row that ends the show it stays there.
#pragma once
#include <cstdint>

#include "shell/quiet_clock.h"
#include "timeline/play_status.h"
#include "timeline/song_timeline.h"

class SilentSong {
public:
    // `timeline` must be usable; its mix rate paces the clock.
    explicit SilentSong(SongTimeline timeline);

    // From the first row, at the clock reading `now`.
    void start(double now);
    // Takes the samples due at `now`; the status follows them.
    void poll(double now);
    // To the first sample of (position, row), and on by `skipFrames`.
    void seek(std::uint32_t position, std::uint32_t row, std::uint64_t skipFrames, double now);
    // Holds the song where it is, or lets it go on.
    void hold(bool held, double now) { clock_.hold(held, now); }

    PlayStatus status() const;
    std::uint64_t samples() const { return played_; }

private:
    SongTimeline timeline_;
    QuietClock clock_;
    std::uint64_t played_ = 0;   // samples due at the last poll
    std::uint64_t landing_ = 0;  // where the start or the last seek put the song
    bool onRowStart_ = true;     // the landing is a row's first sample
};
