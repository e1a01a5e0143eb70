// The song's parts written into the grid: drum lines, bass figures, pad
// chords, arpeggios, melodies and accent stabs, each for one bar or phrase.
#pragma once
#include <cstdint>
#include <string_view>

#include "music/harmony.h"
#include "music/song_grid.h"

namespace channel {
inline constexpr int kick = 0;
inline constexpr int snare = 1;
inline constexpr int hat = 2;
inline constexpr int crash = 3;
inline constexpr int bass = 4;
inline constexpr int padA = 5;   // three voices, 5..7
inline constexpr int padB = 8;   // three voices, 8..10: chords alternate sets, so one releases while the next rises
inline constexpr int lead = 11;
inline constexpr int bell = 12;
inline constexpr int arp = 13;
inline constexpr int stabLow = 14;
inline constexpr int stabHigh = 15;
}  // namespace channel

// A drum line over one bar: one character a step, 'X' a full hit at volume,
// 'x' a ghost at a little over half, anything else silence.
void drumBar(SongGrid& grid, int channel, std::uint8_t instrument, int bar, std::string_view hits, int volume);

// A snare roll of a hit every step, rising from one volume to another.
void snareRoll(SongGrid& grid, int firstStep, int steps, int fromVolume, int toVolume);

void hit(SongGrid& grid, int channel, std::uint8_t instrument, int step, int volume);

// A bass figure over one bar on the chord's root: 'R' root, 'O' octave above,
// '5' the fifth, '.' key off, anything else lets the note ring.
void bassBar(SongGrid& grid, int bar, const Chord& chord, std::string_view figure, int volume);

// Sixteenth or eighth notes (every = 1 or 2) up and down the chord an octave
// above its triad, the figure running on across bar lines.
void arpeggioBar(SongGrid& grid, int bar, const Chord& chord, int every, int volume);

// A melody from text, one token a step: a note name ("E5") starts a note, "."
// is key off, "-" holds. Returns the number of steps.
int phrase(SongGrid& grid, int channel, std::uint8_t instrument, int firstStep, std::string_view text, int volume,
           int transpose = 0);

// Root and fifth an octave above the triad, short and loud.
void stab(SongGrid& grid, int step, const Chord& chord, int volume);

// The pad: a new chord starts on the idle set of voices and releases the other.
class PadPart {
public:
    void play(SongGrid& grid, int step, const Chord& chord, int volume);
    void release(SongGrid& grid, int step);

private:
    int sounding_ = -1;  // first channel of the set that sounds, -1 for none
    Chord chord_{};
};
