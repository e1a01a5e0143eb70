// Where the song is after a number of rendered samples, worked out from the
// module's bytes alone: the rows in play order, each with the sample it
// starts at, timed by the speed and BPM commands (Fxx) as the player times
// them (every tick trunc(2.5 * rate / BPM) samples). The player reports a row
// from the first sample of it that it has rendered, so after n samples it is
// at the last row starting before sample n (the first row while n is 0).
// Seeking replays frames with these positions instead of playing the song.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "timeline/play_status.h"

struct TimedRow {
    std::uint64_t start;  // the row's first sample
    std::uint16_t position, pattern, row;
};

class SongTimeline {
public:
    // Lays out the rows of an XM module from its first row up to the first
    // one past the show's end, at `mixRate` samples a second. A module the
    // layout cannot follow (not an XM, damaged, order jumps, pattern breaks,
    // loops or delays, or a song that ends before the show does) gives an
    // empty timeline whose problem() says why.
    static SongTimeline fromXm(const char* bytes, std::size_t size, int mixRate);

    bool usable() const { return !rows_.empty(); }
    const std::string& problem() const { return problem_; }
    int mixRate() const { return mixRate_; }

    // The player's status once `samples` samples have been rendered.
    PlayStatus statusAfter(std::uint64_t samples) const;
    // The first sample of the first row at or after (position, row) in song
    // order; the show's end row when the song gets no further.
    std::uint64_t startOf(std::uint32_t position, std::uint32_t row) const;
    // The first sample of the row where the show ends (position 19, row 58).
    std::uint64_t showEnd() const { return rows_.empty() ? 0 : rows_.back().start; }

private:
    std::vector<TimedRow> rows_;  // up to and including the first row past the show
    std::string problem_;
    int mixRate_ = 0;
};
