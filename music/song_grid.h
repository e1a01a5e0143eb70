// The song's patterns as one long grid of sixteenth-note steps.
//
// Every pattern is 64 rows, 4 bars of 16 steps. The music's bars begin one row
// into each pattern (rows 1, 17, 33, 49), where the pictures change, so step 0
// is position 0 row 1 and row 0 of a pattern is the last step of the bar
// before it.
#pragma once
#include <cstdint>
#include <vector>

#include "music/xm_module.h"

inline constexpr int kPositions = 20;
inline constexpr int kRowsPerPattern = 64;
inline constexpr int kStepsPerBar = 16;
inline constexpr int kChannels = 18;

// Step of a (position, row), and the first step of a bar.
constexpr int stepAt(int position, int row) { return position * kRowsPerPattern + row - 1; }
constexpr int barStart(int bar) { return bar * kStepsPerBar; }

class SongGrid {
public:
    SongGrid();

    // Places a note (with its instrument and volume 0..64) on a channel; steps
    // outside the song are ignored, so phrases may run off its end.
    void note(int channel, int step, int noteByte, std::uint8_t instrument, int volume);
    void keyOff(int channel, int step);
    void effect(int channel, int step, std::uint8_t type, std::uint8_t parameter);
    // A raw volume-column byte (a slide or panning command) on a cell.
    void volumeCommand(int channel, int step, std::uint8_t command);
    // Sets speed (ticks per row) and BPM from this row on with Fxx commands in
    // the effect columns of channels 0 and 1; an effect there already, or one
    // put there later, is an error of the composer.
    void tempo(int position, int row, int speed, int bpm);

    // The cell at a step; an empty cell outside the song.
    XmCell cell(int channel, int step) const;

    const std::vector<XmPattern>& patterns() const { return patterns_; }

private:
    XmCell* cellAt(int channel, int step);
    static int absoluteRow(int channel, int step);
    std::vector<XmPattern> patterns_;
};
