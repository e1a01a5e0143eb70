// Steps map to (position, row) with the one-row offset of the bars.
#include "music/song_grid.h"

#include <stdexcept>

// Stores the song as patterns but lets callers address it by a running step, turned into a pattern
// and row on access. Notes and effects fill separate fields of a cell, so the two can share one in
// either order. Steps outside the song are dropped, while bad notes and clashes with tempo
// commands throw.
SongGrid::SongGrid() : patterns_(kPositions, XmPattern(kRowsPerPattern, kChannels)) {}

int SongGrid::absoluteRow(int channel, int step) {
    // Step 63 gives row 64, which is row 0 of pattern 1; step -1 is still valid and gives the
    // song's very first row.
    const int row = step + 1;
    if (channel < 0 || channel >= kChannels || row < 0 || row >= kPositions * kRowsPerPattern) return -1;
    return row;
}

XmCell* SongGrid::cellAt(int channel, int step) {
    const int row = absoluteRow(channel, step);
    if (row < 0) return nullptr;
    return &patterns_[static_cast<std::size_t>(row / kRowsPerPattern)].at(row % kRowsPerPattern, channel);
}

XmCell SongGrid::cell(int channel, int step) const {
    const int row = absoluteRow(channel, step);
    if (row < 0) return {};
    return patterns_[static_cast<std::size_t>(row / kRowsPerPattern)].at(row % kRowsPerPattern, channel);
}

void SongGrid::note(int channel, int step, int noteByte, std::uint8_t instrument, int volume) {
    XmCell* cell = cellAt(channel, step);
    if (!cell) return;
    // Tested after the bounds, so a bad note byte past the song's end is ignored.
    if (noteByte < 1 || noteByte > 96) throw std::logic_error("composer: note outside the XM range");
    cell->note = static_cast<std::uint8_t>(noteByte);
    cell->instrument = instrument;
    cell->volume = volumeColumn(volume < 0 ? 0 : volume > 64 ? 64 : volume);
}

void SongGrid::keyOff(int channel, int step) {
    XmCell* cell = cellAt(channel, step);
    if (!cell) return;
    cell->note = kNoteOff;  // an effect already on the cell (a tempo change) stays
    cell->instrument = 0;
    cell->volume = 0;
}

void SongGrid::effect(int channel, int step, std::uint8_t type, std::uint8_t parameter) {
    XmCell* cell = cellAt(channel, step);
    if (!cell) return;
    if (cell->effect == kEffectSetTempo) throw std::logic_error("composer: an effect on a tempo command's cell");
    cell->effect = type;
    cell->parameter = parameter;
}

void SongGrid::volumeCommand(int channel, int step, std::uint8_t command) {
    XmCell* cell = cellAt(channel, step);
    if (cell) cell->volume = command;
}

void SongGrid::tempo(int position, int row, int speed, int bpm) {
    XmPattern& pattern = patterns_[static_cast<std::size_t>(position)];
    // Both cells are tested before either is written, so a throw leaves the pattern unchanged.
    if ((pattern.at(row, 0).effect | pattern.at(row, 1).effect) != 0)
        throw std::logic_error("composer: a tempo command on a cell with an effect");
    // Fxx reads values below 32 as speed and the rest as BPM, so each needs its own cell.
    pattern.at(row, 0).effect = kEffectSetTempo;
    pattern.at(row, 0).parameter = static_cast<std::uint8_t>(speed);
    pattern.at(row, 1).effect = kEffectSetTempo;
    pattern.at(row, 1).parameter = static_cast<std::uint8_t>(bpm);
}
