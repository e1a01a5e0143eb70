// How each part turns its short text or chord into cells.
#include "music/parts.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "music/instruments.h"
#include "music/voice.h"

namespace {
// Low voice left, middle voice in the middle, top voice right. Only the
// middle and the two hard sides: players differ in how they share a voice
// panned between them (libxmp by amplitude, libopenmpt by power), never there.
constexpr std::array<std::uint8_t, 3> kPadPanning = {0x00, 0x80, 0xFF};
constexpr int kPadLowest = noteByte("E3");                              // the lowest voice's range, an octave
constexpr int kBassLowest = noteByte("E2");                             // an octave above the kick's body
// The roll and flam tick counts assume the six ticks a row that composeSong sets: retriggering
// every 3 strikes on ticks 0 and 3, and a delay of 5 lands on the last tick. Another speed needs
// other values.
constexpr int kRollTicks = 3;                                           // two strokes a row
constexpr int kFlamTicks = 5;                                           // the grace stroke 20 ms before the hit

// Multiplies before dividing, so the integer result keeps its precision: 50 gives 28. A volume of
// 1 gives 0, which hit() then drops.
int ghost(int volume) { return volume * 9 / 16; }
}  // namespace

void hit(SongGrid& grid, int channel, std::uint8_t instrument, int step, int volume) {
    if (volume <= 0) return;  // a silent hit is no hit
    grid.note(channel, step, kDrumNote, instrument, volume);
}

// Uses two snare cells, the step before as well as the step itself, so a flam needs a step ahead
// of it that is free for the grace stroke.
void flam(SongGrid& grid, int step, int volume) {
    hit(grid, channel::snare, instrument::snare, step - 1, ghost(volume));
    grid.effect(channel::snare, step - 1, fx::kExtended, fx::noteDelay(kFlamTicks));
    hit(grid, channel::snare, instrument::snare, step, volume);
}

void drumBar(SongGrid& grid, int channel, std::uint8_t instrument, int bar, std::string_view hits, int volume) {
    // Characters past one bar are ignored, and a shorter line leaves the rest of the bar as it
    // was.
    for (std::size_t s = 0; s < hits.size() && s < kStepsPerBar; ++s) {
        const int step = barStart(bar) + static_cast<int>(s);
        switch (hits[s]) {
        case 'X': hit(grid, channel, instrument, step, volume); break;
        case 'x': hit(grid, channel, instrument, step, ghost(volume)); break;
        case 'r':
            hit(grid, channel, instrument, step, volume);
            grid.effect(channel, step, fx::kExtended, fx::retrigger(kRollTicks));
            break;
        default: break;
        }
    }
}

void snareRoll(SongGrid& grid, int firstStep, int steps, int fromVolume, int toVolume, int doubled) {
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 puts the last hit exactly on toVolume: 16 steps from 26 to 50 give
        // 34 at i = 5 and 50 at i = 15. A roll of one step would divide by zero, so it takes
        // toVolume directly.
        const int volume = steps > 1 ? fromVolume + (toVolume - fromVolume) * i / (steps - 1) : toVolume;
        hit(grid, channel::snare, instrument::snare, firstStep + i, volume);
        if (i >= steps - doubled) grid.effect(channel::snare, firstStep + i, fx::kExtended, fx::retrigger(kRollTicks));
    }
}

void bassBar(SongGrid& grid, int bar, const Chord& chord, const Chord& next, std::string_view figure, int volume) {
    bassSpan(grid, barStart(bar), chord, next, figure, volume);
}

void bassSpan(SongGrid& grid, int firstStep, const Chord& chord, const Chord& next, std::string_view figure, int volume) {
    // Compares pitch classes, so it doesn't matter in which octave the triad is written. The
    // interval is measured from bassRoot.
    const auto holds = [&](int semitones) {
        for (const int note : chord.triad)
            if (note % 12 == (chord.bassRoot + semitones) % 12) return true;
        return false;
    };
    // Only a minor third is looked for. A triad without one gets 4 semitones, even if it holds no
    // third at all.
    const int third = holds(3) ? 3 : 4;  // minor or major
    for (std::size_t s = 0; s < figure.size() && s < kStepsPerBar; ++s) {
        const int step = firstStep + static_cast<int>(s);
        const auto play = [&](int note) { grid.note(channel::bass, step, note, instrument::bass, volume); };
        switch (figure[s]) {
        case 'R': play(chord.bassRoot); break;
        case 'O': play(chord.bassRoot + 12); break;
        case '5': play(chord.bassRoot + chord.bassFifth); break;
        case '3': play(chord.bassRoot + third); break;
        // The approach turns to a semitone above the next root when the one below would leave the
        // bass range: before a root of E2 it plays F2, not D#2.
        case 'a': play(next.bassRoot - 1 >= kBassLowest ? next.bassRoot - 1 : next.bassRoot + 1); break;
        case '^':
            play(chord.bassRoot + 12);
            // Beside a tone portamento the note is a target to slide to, so this needs a bass note
            // already sounding.
            grid.effect(channel::bass, step, fx::kTonePorta, 0x40);
            break;
        case '.': grid.keyOff(channel::bass, step); break;
        default: break;
        }
    }
}

void arpeggioSpan(SongGrid& grid, int firstStep, int steps, const Chord& chord, int every, int volume, int octave,
                  bool pingPong) {
    const int up = 12 * octave;
    const std::array<int, 4> tones = {chord.triad[0] + up, chord.triad[1] + up, chord.triad[2] + up,
                                      chord.triad[0] + up + 12};
    // Up through the four tones and back without repeating either end, so the figure is six notes
    // long and shifts against the bar.
    constexpr std::array<int, 6> kOrder = {0, 1, 2, 3, 2, 1};
    for (int step = firstStep; step < firstStep + steps; ++step) {
        // Counts from the song's first step, not from firstStep. That lets calls for half bars or
        // following bars continue one figure, and with every = 2 only even steps sound.
        if (step % every != 0) continue;
        const int tone = tones[static_cast<std::size_t>(kOrder[static_cast<std::size_t>((step / every) % 6)])];
        // Notes off the beat get three quarters of the volume, then all are raised by a quarter:
        // 16 becomes 20 on the beat and 15 elsewhere.
        const int accent = (step % 4 == 0 ? volume : volume * 3 / 4) * 5 / 4;
        grid.note(channel::arp, step, tone, instrument::pluck, accent);
        const bool left = (step / every) % 2 == 0;
        grid.effect(channel::arp, step, fx::kPanning, pingPong ? (left ? 0x00 : 0xFF) : 0x80);
    }
}

// Tokens are separated by one or more spaces, and each takes one step. playTune() compares the
// returned count with a full bar and throws on a mismatch. Nothing carries over between calls, so
// dashes opening a text add no vibrato to a note held from the bar before.
int phrase(SongGrid& grid, int channel, std::uint8_t instrument, int firstStep, std::string_view text, int volume,
           int transpose, Expression expression) {
    int step = firstStep;
    int held = -1;  // steps since the sounding note began, -1 when none sounds
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at >= text.size()) break;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(at, end - at);
        at = end;
        if (token == ".") {
            grid.keyOff(channel, step);
            held = -1;
        } else if (token == "-") {
            if (held >= 0) ++held;
            // The note itself sets held to 0, so the second dash, the note's third step, is the
            // first to get vibrato.
            if (held >= 2 && expression.vibrato != 0) grid.effect(channel, step, fx::kVibrato, expression.vibrato);
        } else {
            const char mark = token[0];
            if (mark == '/' || mark == '>') token.remove_prefix(1);
            const int pitch = noteByte(token);
            if (pitch == 0) throw std::logic_error("composer: bad note \"" + std::string(token) + "\" in a phrase");
            // With volume 60 and accent 8, a note plays at 60 on the beat, 56 on the off-beat
            // eighth and 52 on the sixteenths between.
            const int accented = step % 4 == 0 ? volume : step % 2 == 0 ? volume - expression.accent / 2 : volume - expression.accent;
            grid.note(channel, step, pitch + transpose, instrument, accented);
            if (mark == '/') grid.effect(channel, step, fx::kTonePorta, expression.glide);
            if (mark == '>') grid.effect(channel, step, fx::kExtended, fx::noteDelay(3));
            held = 0;
        }
        ++step;
    }
    return step - firstStep;
}

void stab(SongGrid& grid, int step, const Chord& chord, int volume) {
    grid.note(channel::stabLow, step, chord.triad[0] + 12, instrument::stab, volume);
    grid.effect(channel::stabLow, step, fx::kPanning, 0x20);
    grid.note(channel::stabHigh, step, chord.triad[2] + 12, instrument::stab, volume);
    grid.effect(channel::stabHigh, step, fx::kPanning, 0xE0);
}

// Reads cells already in the grid, so the source line must be complete before this runs;
// composeSong() echoes the lead after all sections are written.
void echoLine(SongGrid& grid, int source, int target, int from, int to, int delay, int percent) {
    bool left = true;
    for (int step = from; step < to; ++step) {
        const XmCell cell = grid.cell(source, step);
        const int later = step + delay;
        // Key off has to be tested first, because kNoteOff is itself a nonzero note and would
        // otherwise be echoed as one.
        if (cell.note == kNoteOff) {
            grid.keyOff(target, later);
        } else if (cell.note != 0) {
            // The volume column stores a volume as 0x10 plus its value, so the offset comes off
            // before scaling: 60 at 42 percent gives 25.
            const int volume = (cell.volume - 0x10) * percent / 100;
            grid.note(target, later, cell.note, cell.instrument, volume);
            // The panning takes the effect column, so a glide or delay on the source note is not
            // repeated in the echo.
            grid.effect(target, later, fx::kPanning, left ? 0x00 : 0xFF);
            left = !left;
        } else if (cell.effect == fx::kVibrato) {
            grid.effect(target, later, cell.effect, cell.parameter);
        }
    }
}

// Tries the three inversions and sums how far each voice moves. From E3 A3 C4 to an F A C triad,
// F3 A3 C4 moves 1 semitone in all, against 13 for A3 C4 F4 and 25 for C4 F4 A4.
std::array<int, 3> PadPart::voiceLed(const Chord& chord) const {
    // Each inversion puts a different chord tone in the lowest voice's octave;
    // the one whose voices move least from the last voicing wins.
    const std::array<int, 3> from = voicing_[0] != 0 ? voicing_ : chord.triad;
    std::array<int, 3> best{};
    int bestMove = 1 << 30;
    for (int lowest = 0; lowest < 3; ++lowest) {
        std::array<int, 3> v{};
        for (int k = 0; k < 3; ++k) {
            const int pitchClass = chord.triad[static_cast<std::size_t>((lowest + k) % 3)] % 12;
            // Places the tone in the octave from kPadLowest up; the added 12 keeps the remainder
            // from going negative. Upper voices are then raised by octaves until each lies above
            // the one below.
            int note = kPadLowest + (pitchClass - kPadLowest % 12 + 12) % 12;
            while (k > 0 && note <= v[static_cast<std::size_t>(k - 1)]) note += 12;
            v[static_cast<std::size_t>(k)] = note;
        }
        int move = 0;
        for (std::size_t k = 0; k < 3; ++k) move += std::abs(v[k] - from[k]);
        // The strict comparison lets the earlier inversion win a tie.
        if (move < bestMove) bestMove = move, best = v;
    }
    return best;
}

// Moves to the idle set of voices; the caller writes their notes.
void PadPart::start(SongGrid& grid, int step, const Chord& chord, int volume) {
    // Must be chosen before release(), which resets sounding_ to -1. With nothing sounding, padA
    // is taken.
    const int next = sounding_ == channel::padA ? channel::padB : channel::padA;
    release(grid, step);
    voicing_ = voiceLed(chord);
    for (int v = 0; v < 3; ++v)
        grid.note(next + v, step, voicing_[static_cast<std::size_t>(v)], instrument::pad, voiceVolume(v, volume));
    sounding_ = next;
    chord_ = chord;
}

void PadPart::play(SongGrid& grid, int step, const Chord& chord, int volume, int swellRows) {
    if (sounding_ >= 0 && chord_ == chord) return;  // the same chord rings on
    start(grid, step, chord, volume - 5 * swellRows);
    for (int v = 0; v < 3; ++v) {
        const int voice = sounding_ + v;
        grid.effect(voice, step, fx::kPanning, panning(v));
        // Starts one row after the note, whose own volume column already holds the starting
        // volume.
        for (int r = 1; r <= swellRows; ++r) grid.volumeCommand(voice, step + r, fx::kVolumeSlideUp | 1);
    }
}

void PadPart::glide(SongGrid& grid, int step, const Chord& chord, int volume) {
    if (sounding_ < 0) {
        play(grid, step, chord, volume);
        return;
    }
    if (chord_ == chord) return;
    // The channels and their panning stay as they were; a setWide() since the last play() changes
    // only the volumes here.
    voicing_ = voiceLed(chord);
    for (int v = 0; v < 3; ++v) {
        const int voice = sounding_ + v;
        grid.note(voice, step, voicing_[static_cast<std::size_t>(v)], 0, voiceVolume(v, volume));  // no instrument: no new attack
        grid.effect(voice, step, fx::kTonePorta, 0x03);
    }
    chord_ = chord;
}

// Keep perTick at 3 or less: the old voices slide by four times as much, which must fit the low
// nibble, the downward half of the volume slide. They are handled before start(), which moves
// sounding_ to the new set.
void PadPart::playDying(SongGrid& grid, int step, const Chord& chord, int rows, int perTick) {
    if (sounding_ >= 0)  // the chord before releases and slides away four times as fast
        for (int v = 0; v < 3; ++v)
            for (int r = 0; r < rows; ++r)
                grid.effect(sounding_ + v, step + r, fx::kVolumeSlide, static_cast<std::uint8_t>(4 * perTick));
    start(grid, step, chord, 0);
    for (int v = 0; v < 3; ++v) {
        const int voice = sounding_ + v;
        // Replaces the volume start() wrote, so the note sounds at the instrument's default
        // volume. Panning goes here because the slide needs the effect column; 0xFF becomes 0xCF.
        grid.volumeCommand(voice, step, static_cast<std::uint8_t>(0xC0 | (panning(v) >> 4)));
        for (int r = 0; r < rows; ++r) grid.effect(voice, step + r, fx::kVolumeSlide, static_cast<std::uint8_t>(perTick));
    }
}

std::uint8_t PadPart::panning(int voice) const { return wide_ ? kPadPanning[static_cast<std::size_t>(voice)] : 0x80; }

// The outer voices, hard left and right, sound softer than the middle one, so
// that the stereo image is mostly the middle's in every section: how much the
// sides weigh is where libxmp and libopenmpt part.
int PadPart::voiceVolume(int voice, int volume) const {
    // At volume 28 a wide chord has 35 in the middle and 21 at the sides; a narrow one has 35 in
    // all three voices.
    return voice == 1 || !wide_ ? volume * 5 / 4 : volume * 3 / 4;
}

// Keeps chord_ and voicing_, so the next chord is still led from the released one, while the
// cleared sounding_ lets play() strike the same chord again.
void PadPart::release(SongGrid& grid, int step) {
    if (sounding_ < 0) return;
    for (int v = 0; v < 3; ++v) grid.keyOff(sounding_ + v, step);
    sounding_ = -1;
}
