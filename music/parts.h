// The song's parts written into the grid: drum lines, bass figures, pad
// chords, arpeggios, melodies, accent stabs and the lead's echo, each for one
// bar or phrase.
#pragma once
#include <array>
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
inline constexpr int echo = 16;     // the lead, three steps later, quieter, swinging left and right
inline constexpr int counter = 17;  // the voice that answers the lead
}  // namespace channel

namespace fx {
inline constexpr std::uint8_t kPortaUp = 0x01;
inline constexpr std::uint8_t kTonePorta = 0x03;
inline constexpr std::uint8_t kVibrato = 0x04;
inline constexpr std::uint8_t kPanning = 0x08;
inline constexpr std::uint8_t kVolumeSlide = 0x0A;
inline constexpr std::uint8_t kExtended = 0x0E;
inline constexpr std::uint8_t kPanningSlide = 0x19;
inline constexpr std::uint8_t retrigger(int ticks) { return static_cast<std::uint8_t>(0x90 | ticks); }  // E9x
inline constexpr std::uint8_t noteDelay(int ticks) { return static_cast<std::uint8_t>(0xD0 | ticks); }  // EDx
inline constexpr std::uint8_t kVolumeSlideUp = 0x70;    // volume column: + x a tick
inline constexpr std::uint8_t kVolumeSlideDown = 0x60;  // volume column: - x a tick
}  // namespace fx

// A drum line over one bar: one character a step, 'X' a full hit at volume,
// 'x' a ghost at a little over half, 'r' a full hit retriggered every three
// ticks, anything else silence. Every hit falls on its step: no part swings.
void drumBar(SongGrid& grid, int channel, std::uint8_t instrument, int bar, std::string_view hits, int volume);

// A snare roll of a hit every step, rising from one volume to another; the
// last `doubled` steps are retriggered into thirty-second notes.
void snareRoll(SongGrid& grid, int firstStep, int steps, int fromVolume, int toVolume, int doubled = 0);

void hit(SongGrid& grid, int channel, std::uint8_t instrument, int step, int volume);

// A flammed snare hit: a soft grace stroke on the last tick of the step
// before (a note delay), then the hit itself.
void flam(SongGrid& grid, int step, int volume);

// A bass figure over one bar on the chord's root: 'R' root, 'O' octave above,
// '5' the fifth, '3' the chord's third, 'a' a semitone below the next chord's
// root (the approach), '^' a glide up to the octave, '.' key off, anything
// else lets the note ring.
// The figure may be shorter than a bar: bassSpan starts it at any step.
void bassBar(SongGrid& grid, int bar, const Chord& chord, const Chord& next, std::string_view figure, int volume);
void bassSpan(SongGrid& grid, int firstStep, const Chord& chord, const Chord& next, std::string_view figure, int volume);

// Sixteenth or eighth notes (every = 1 or 2) up and down the chord `octave`
// octaves above its tones, the figure running on across bar lines, over
// `steps` steps from `firstStep`; with `pingPong` each note is panned to
// the other side from the one before, else they sound in the middle.
void arpeggioSpan(SongGrid& grid, int firstStep, int steps, const Chord& chord, int every, int volume, int octave = 1,
                  bool pingPong = false);
inline void arpeggioBar(SongGrid& grid, int bar, const Chord& chord, int every, int volume, int octave = 1,
                        bool pingPong = false) {
    arpeggioSpan(grid, barStart(bar), kStepsPerBar, chord, every, volume, octave, pingPong);
}

// How a melody is played: vibrato (a 4xy parameter, 0 for none) on the steps
// of a note held three steps or more, and the glide speed of "/" notes.
// Accents: a note on the beat plays at the phrase's volume, one on the
// off-beat eighth `accent` / 2 under it and one on a sixteenth in between
// `accent` under it.
struct Expression {
    std::uint8_t vibrato = 0;
    std::uint8_t glide = 0x30;
    int accent = 0;
};

// A melody from text, one token a step: a note name ("E5") starts a note,
// "/E5" glides there from the note before, ">E5" starts it half a row late,
// "." is key off, "-" holds. Returns the number of steps.
int phrase(SongGrid& grid, int channel, std::uint8_t instrument, int firstStep, std::string_view text, int volume,
           int transpose = 0, Expression expression = {});

// Root and fifth an octave above the triad, short and loud.
void stab(SongGrid& grid, int step, const Chord& chord, int volume);

// The echo: every cell of channel `source` from `from` to `to` repeated on
// channel `target` `delay` steps later at `percent` of the volume, each note
// panned hard to the other side from the one before.
void echoLine(SongGrid& grid, int source, int target, int from, int to, int delay, int percent);
inline void echoLead(SongGrid& grid, int from, int to, int delay, int percent) {
    echoLine(grid, channel::lead, channel::echo, from, to, delay, percent);
}

// The pad: a new chord starts on the idle set of voices, voiced as close to
// the chord before as its inversions allow, and releases the other set.
class PadPart {
public:
    // With `swellRows` the chord starts quieter and slides up to volume, one
    // step a tick (five a row), over that many rows.
    void play(SongGrid& grid, int step, const Chord& chord, int volume, int swellRows = 0);
    // The sounding voices glide into the next chord's voicing (tone
    // portamento) instead of a new set taking over: the quiet middle's pad,
    // three channels only.
    void glide(SongGrid& grid, int step, const Chord& chord, int volume);
    // A last chord at the pad's own volume that slides down by `perTick` a
    // tick through `rows` rows; its voices are panned by the volume column.
    void playDying(SongGrid& grid, int step, const Chord& chord, int rows, int perTick);
    void release(SongGrid& grid, int step);
    // Whether the outer voices of chords from now on sound hard left and
    // right (softer than the middle voice) or all three in the middle.
    void setWide(bool wide) { wide_ = wide; }

private:
    std::array<int, 3> voiceLed(const Chord& chord) const;
    void start(SongGrid& grid, int step, const Chord& chord, int volume);
    std::uint8_t panning(int voice) const;  // of a voice of the sounding set
    int voiceVolume(int voice, int volume) const;

    int sounding_ = -1;  // first channel of the set that sounds, -1 for none
    Chord chord_{};
    std::array<int, 3> voicing_{};
    bool wide_ = true;
};
