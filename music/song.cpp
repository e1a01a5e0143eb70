// The arrangement, section by section. Bars count from position 0 row 1
// (song_grid.h); a section's comment names where it starts and what it adds.
#include "music/song.h"

#include <array>
#include <utility>

#include "music/harmony.h"
#include "music/instruments.h"
#include "music/melodies.h"
#include "music/parts.h"

namespace {

struct Song {
    SongGrid grid;
    PadPart pad;
};

const Chord& chordOf(const Progression& progression, int bar) {
    return progression[static_cast<std::size_t>(bar % 4)];
}

void playTune(Song& song, int channel, std::uint8_t instrument, int firstBar, const Tune& tune, int volume,
              int transpose = 0) {
    for (int b = 0; b < 4; ++b)
        phrase(song.grid, channel, instrument, barStart(firstBar + b), tune[static_cast<std::size_t>(b)], volume,
               transpose);
}

void crash(Song& song, int step, int volume) { hit(song.grid, channel::crash, instrument::crash, step, volume); }

void snareHit(Song& song, int step, int volume) { hit(song.grid, channel::snare, instrument::snare, step, volume); }

void bell(Song& song, int step, int note, int volume) {
    song.grid.note(channel::bell, step, note, instrument::bell, volume);
}

// The beat of the fuller sections: four on the floor, a backbeat, hats on
// every sixteenth.
void fullBeat(Song& song, int bar, int kick, int snare, int hat) {
    drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", kick);
    drumBar(song.grid, channel::snare, instrument::snare, bar, "....X.......X...", snare);
    drumBar(song.grid, channel::hat, instrument::hat, bar, "xXxXxXxXxXxXxXxX", hat);
}

// Bars 0-12, from the start: the pad alone with a few bell chimes; the
// arpeggio and a held bass join in position 1, hats and the kick creep in.
// The credits appear at position 1 rows 11 and 39 and position 2 row 0: a
// soft crash and a chime each.
void opening(Song& song) {
    for (int bar = 0; bar <= 12; ++bar) {
        const Chord& chord = chordOf(kMainProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 26 + bar);
        if (bar < 4) {
            bell(song, barStart(bar), chord.triad[2] + 12, 22);
            bell(song, barStart(bar) + 10, chord.triad[1] + 12, 16);
        }
        if (bar >= 4) arpeggioBar(song.grid, bar, chord, 2, 14 + bar);
        if (bar >= 4 && bar < 8) bassBar(song.grid, bar, chord, "R---------------", 22);
        if (bar >= 8) {
            bassBar(song.grid, bar, chord, "R-----R-R-------", 26);
            drumBar(song.grid, channel::hat, instrument::hat, bar, "..X...X...X...X.", 16 + bar);
        }
    }
    drumBar(song.grid, channel::kick, instrument::kick, 11, "X.......X.......", 30);
    drumBar(song.grid, channel::kick, instrument::kick, 12, "X...X...X...X...", 40);
    for (const int step : {stepAt(1, 11), stepAt(1, 39), stepAt(2, 0)}) {
        crash(song, step, 26);
        const Chord& chord = chordOf(kMainProgression, step / kStepsPerBar);
        bell(song, step, chord.triad[2] + 12, 44);
    }
}

// Bars 13-15, from position 3 row 17: the burst. Kick and sixteenth hats, a
// snare that doubles its pace every bar and rolls into position 4.
void burst(Song& song) {
    crash(song, barStart(13), 38);
    for (int bar = 13; bar <= 15; ++bar) {
        const Chord& chord = chordOf(kMainProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 38);
        arpeggioBar(song.grid, bar, chord, 1, 24);
        bassBar(song.grid, bar, chord, "R.R.R.R.R.R.R.R.", 34);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", 50);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "xXxXxXxXxXxXxXxX", 36);
    }
    drumBar(song.grid, channel::snare, instrument::snare, 13, "X...X...X...X...", 28);
    drumBar(song.grid, channel::snare, instrument::snare, 14, "X.X.X.X.X.X.X.X.", 34);
    snareRoll(song.grid, barStart(15), 16, 30, 54);
}

// Bars 16-27, from position 4 row 1: the groove. Off-beat bass, and in the
// second and fourth bar of each pattern a 3-3-2 figure of snare and stab on
// rows 25, 28, 31 and 57, 60, 63. Position 5 adds a rising chime on rows 28,
// 32, 36 and 40; position 6 previews the theme on the bell and rolls into
// the next section.
void groove(Song& song) {
    crash(song, barStart(16), 40);
    for (int bar = 16; bar <= 27; ++bar) {
        const Chord& chord = chordOf(kMainProgression, bar);
        const bool figureBar = bar % 2 == 1;
        song.pad.play(song.grid, barStart(bar), chord, 34);
        arpeggioBar(song.grid, bar, chord, 1, 20);
        bassBar(song.grid, bar, chord, ".-R-.-R-.-R-.-R-", 34);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", 46);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "x.X.x.X.x.X.x.X.", 38);
        drumBar(song.grid, channel::snare, instrument::snare, bar, figureBar ? "....X..........." : "....X.......X...",
                44);
        if (bar == 27) snareRoll(song.grid, barStart(bar) + 8, 8, 30, 50);
        if (figureBar)
            for (const int s : {8, 11, 14}) {
                snareHit(song, barStart(bar) + s, 54);
                stab(song.grid, barStart(bar) + s, chord, 40);
            }
    }
    crash(song, barStart(20), 32);
    crash(song, barStart(24), 32);
    const std::array<int, 4> chime = {noteByte("A5"), noteByte("C6"), noteByte("E6"), noteByte("G6")};
    for (int k = 0; k < 4; ++k) {
        const int step = stepAt(5, 28 + 4 * k);
        snareHit(song, step, 50);
        bell(song, step, chime[static_cast<std::size_t>(k)], 46);
    }
    playTune(song, channel::bell, instrument::bell, 24, kThemeA, 26);
}

// Bars 28-39, from position 7 row 1: the theme. Full beat, octave bass, the
// lead plays the theme, its answer and the theme again. Every pattern cuts on
// rows 1, 15, 17, 19, 33, 35, 47, 49, 51 and 63: crash on the bar lines,
// stab and snare pushing around them.
void theme(Song& song) {
    for (int bar = 28; bar <= 39; ++bar) {
        const Chord& chord = chordOf(kMainProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 32);
        arpeggioBar(song.grid, bar, chord, 1, 18);
        bassBar(song.grid, bar, chord, "R.R.O.R.R.R.O.R.", 36);
        fullBeat(song, bar, 54, 44, 44);
        crash(song, barStart(bar), bar % 4 == 0 ? 44 : 32);
    }
    playTune(song, channel::lead, instrument::lead, 28, kThemeA, 56);
    playTune(song, channel::lead, instrument::lead, 32, kThemeB, 56);
    playTune(song, channel::lead, instrument::lead, 36, kThemeA, 56);
    for (int position = 7; position <= 9; ++position)
        for (const int row : {1, 15, 17, 19, 33, 35, 47, 49, 51, 63}) {
            const int step = stepAt(position, row);
            const Chord& chord = chordOf(kMainProgression, step / kStepsPerBar);
            stab(song.grid, step, chord, 42);
            if (row % 16 != 1) snareHit(song, step, 52);
        }
}

// Bars 40-47, from position 10 row 1: the quiet middle. Half-time drums, a
// held bass, the bell sings over VI VII v i. Crashes open both patterns.
void interlude(Song& song) {
    crash(song, barStart(40), 46);
    crash(song, barStart(44), 38);
    song.grid.keyOff(channel::lead, barStart(40));
    for (int bar = 40; bar <= 47; ++bar) {
        const Chord& chord = chordOf(kBreakProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 42);
        arpeggioBar(song.grid, bar, chord, 1, 24);
        bassBar(song.grid, bar, chord, "R-------R---R---", 32);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X.........X.....", 46);
        drumBar(song.grid, channel::snare, instrument::snare, bar, "........X.......", 34);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "..X...X...X...X.", 24);
    }
    playTune(song, channel::bell, instrument::bell, 40, kBreakTune, 42);
    playTune(song, channel::bell, instrument::bell, 44, kBreakTune, 42);
    phrase(song.grid, channel::bell, instrument::bell, barStart(47), kBreakEnding, 42);
}

// Bars 48-55, from position 12 row 1: the lift. The beat returns over
// iv VI III VII, the bell answers slowly, and a last bar of snare roll leads
// into the climax.
void lift(Song& song) {
    crash(song, barStart(48), 40);
    crash(song, barStart(52), 34);
    for (int bar = 48; bar <= 55; ++bar) {
        const Chord& chord = chordOf(kLiftProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 36);
        arpeggioBar(song.grid, bar, chord, 1, 22);
        bassBar(song.grid, bar, chord, ".-R-.-R-.-R-.-R-", 34);
        fullBeat(song, bar, 52, bar >= 50 ? 40 : 0, 40);
    }
    snareRoll(song.grid, barStart(55), 16, 24, 58);
    playTune(song, channel::bell, instrument::bell, 48, kLiftTune, 30);
    playTune(song, channel::bell, instrument::bell, 52, kLiftTune, 34);
}

// The climax beat: driving sixteenth bass and every voice at full strength.
void climaxBar(Song& song, int bar, const Chord& chord) {
    song.pad.play(song.grid, barStart(bar), chord, 36);
    arpeggioBar(song.grid, bar, chord, 1, 22);
    bassBar(song.grid, bar, chord, "RRORRRORRRORRROR", 34);
    fullBeat(song, bar, 58, 50, 52);
}

// Bars 56-63, from position 14 row 1: the climax, theme and answer. Rows 27
// to 30 of both patterns are a four-stroke snare fill with stabs.
void climaxGrid(Song& song) {
    for (int bar = 56; bar <= 63; ++bar) {
        climaxBar(song, bar, chordOf(kMainProgression, bar));
        crash(song, barStart(bar), bar % 4 == 0 ? 48 : 30);
    }
    playTune(song, channel::lead, instrument::lead, 56, kThemeA, 62);
    playTune(song, channel::lead, instrument::lead, 60, kThemeB, 62);
    for (int position = 14; position <= 15; ++position)
        for (int row = 27; row <= 30; ++row) {
            const int step = stepAt(position, row);
            snareHit(song, step, 58);
            if (row % 2 == 1) stab(song.grid, step, chordOf(kMainProgression, step / kStepsPerBar), 44);
        }
}

// Bars 64-71, from position 16 row 1: answer then theme, the bell doubling the lead.
void climaxBlob(Song& song) {
    for (int bar = 64; bar <= 71; ++bar) {
        climaxBar(song, bar, chordOf(kMainProgression, bar));
        crash(song, barStart(bar), bar % 4 == 0 ? 48 : 30);
    }
    playTune(song, channel::lead, instrument::lead, 64, kThemeB, 62);
    playTune(song, channel::lead, instrument::lead, 68, kThemeA, 62);
    playTune(song, channel::bell, instrument::bell, 64, kThemeB, 24);
    playTune(song, channel::bell, instrument::bell, 68, kThemeA, 24);
}

// Bars 72-77, from position 18 row 1: the last climax, a crash on every bar,
// the theme with the bell an octave above; VI and VII share the last bar and
// the band stops on position 19 row 33.
void climaxRays(Song& song) {
    for (int bar = 72; bar <= 76; ++bar) {
        climaxBar(song, bar, chordOf(kMainProgression, bar));
        crash(song, barStart(bar), bar % 4 == 0 ? 50 : 40);
    }
    playTune(song, channel::lead, instrument::lead, 72, kThemeA, 62);
    playTune(song, channel::bell, instrument::bell, 72, kThemeA, 26, 12);
    phrase(song.grid, channel::lead, instrument::lead, barStart(76), kThemeA[0], 62);

    constexpr int kLastBar = 77;
    climaxBar(song, kLastBar, chord::F);
    crash(song, barStart(kLastBar), 40);
    song.pad.play(song.grid, barStart(kLastBar) + 8, chord::G, 36);
    bassBar(song.grid, kLastBar, chord::G, "........RRORRROR", 34);
    phrase(song.grid, channel::lead, instrument::lead, barStart(kLastBar), "F5 - - - C5 - - - D5 - - - B4 - D5 -",
           62);
    snareRoll(song.grid, barStart(kLastBar) + 8, 8, 36, 60);

    const int stop = barStart(kLastBar + 1);  // position 19 row 33
    song.pad.release(song.grid, stop);
    song.grid.keyOff(channel::lead, stop);
    song.grid.keyOff(channel::bass, stop);
}

// From position 19 row 35: the close. A crash and the A minor chord, the bell
// walks down and home through VI and VII while the tempo slows from row 48;
// the last chord is struck on row 56 and rings on past row 58.
void closing(Song& song) {
    const auto at = [](int row) { return stepAt(19, row); };
    crash(song, at(35), 40);
    hit(song.grid, channel::kick, instrument::kick, at(35), 46);
    phrase(song.grid, channel::bell, instrument::bell, at(35), kCloseTune, 44);
    const std::array<std::pair<int, const Chord*>, 4> changes = {
        {{35, &chord::Am}, {43, &chord::F}, {49, &chord::G}, {56, &chord::Am}}};
    for (const auto& [row, chord] : changes) {
        song.pad.play(song.grid, at(row), *chord, row == 56 ? 40 : 42);
        song.grid.note(channel::bass, at(row), chord->bassRoot, instrument::bass, 34);
    }
    for (int row = 36; row <= 46; row += 2) {
        const Chord& chord = row < 43 ? chord::Am : chord::F;
        const int tone = chord.triad[static_cast<std::size_t>((row / 2) % 3)] + 12;
        song.grid.note(channel::arp, at(row), tone, instrument::pluck, 18);
    }
    song.grid.note(channel::arp, at(56), noteByte("E5"), instrument::pluck, 24);
    crash(song, at(56), 18);
    song.pad.release(song.grid, at(61));
    song.grid.keyOff(channel::bass, at(61));

    // The ritardando: (row, speed, BPM), each row a little longer than the one before.
    constexpr std::array<std::array<int, 3>, 9> kSlowing = {{
        {48, 6, 112}, {49, 6, 100}, {50, 6, 88}, {51, 6, 76}, {52, 8, 84},
        {53, 8, 70}, {54, 10, 72}, {55, 12, 68}, {56, 24, 60},
    }};
    for (const auto& [row, speed, bpm] : kSlowing) song.grid.tempo(19, row, speed, bpm);
}

}  // namespace

XmModule composeSong() {
    Song song;
    song.grid.tempo(0, 0, 6, 125);  // the body's tempo, restored when the song loops
    opening(song);
    burst(song);
    groove(song);
    theme(song);
    interlude(song);
    lift(song);
    climaxGrid(song);
    climaxBlob(song);
    climaxRays(song);
    closing(song);

    XmModule module;
    module.name = "tarn";
    module.channels = kChannels;
    module.speed = 6;
    module.bpm = 125;
    module.restartPosition = 0;
    module.patterns = song.grid.patterns();
    for (int position = 0; position < kPositions; ++position) module.orders.push_back(static_cast<std::uint8_t>(position));
    module.instruments = buildInstruments();
    return module;
}
