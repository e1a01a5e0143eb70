// The arrangement, section by section. Bars count from position 0 row 1
// (song_grid.h); a section's comment names where it starts and what it adds.
//
// The note volumes draw one arc over the show: a soft opening (about -24 dB
// RMS), each section a little fuller up to the theme (about -18.5 dB), a
// thinned-out middle that drops back some 4 dB, a lift that grows bar by bar,
// the climax with every voice near full strength (about -15 dB) and a close
// well below it. Accents are cut back less than the bed under them, so they
// still stand out where the music is soft.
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
        song.pad.play(song.grid, barStart(bar), chord, 20 + bar);
        if (bar < 4) {
            bell(song, barStart(bar), chord.triad[2] + 12, 18);
            bell(song, barStart(bar) + 10, chord.triad[1] + 12, 13);
        }
        if (bar >= 4) arpeggioBar(song.grid, bar, chord, 2, 10 + bar);
        if (bar >= 4 && bar < 8) bassBar(song.grid, bar, chord, "R---------------", 18);
        if (bar >= 8) {
            bassBar(song.grid, bar, chord, "R-----R-R-------", 21);
            drumBar(song.grid, channel::hat, instrument::hat, bar, "..X...X...X...X.", 12 + bar);
        }
    }
    drumBar(song.grid, channel::kick, instrument::kick, 11, "X.......X.......", 24);
    drumBar(song.grid, channel::kick, instrument::kick, 12, "X...X...X...X...", 32);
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
        song.pad.play(song.grid, barStart(bar), chord, 30);
        arpeggioBar(song.grid, bar, chord, 1, 20);
        bassBar(song.grid, bar, chord, "R.R.R.R.R.R.R.R.", 26);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", 38);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "xXxXxXxXxXxXxXxX", 28);
    }
    drumBar(song.grid, channel::snare, instrument::snare, 13, "X...X...X...X...", 24);
    drumBar(song.grid, channel::snare, instrument::snare, 14, "X.X.X.X.X.X.X.X.", 28);
    snareRoll(song.grid, barStart(15), 16, 26, 48);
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
        song.pad.play(song.grid, barStart(bar), chord, 28);
        arpeggioBar(song.grid, bar, chord, 1, 16);
        bassBar(song.grid, bar, chord, ".-R-.-R-.-R-.-R-", 28);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", 38);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "x.X.x.X.x.X.x.X.", 30);
        drumBar(song.grid, channel::snare, instrument::snare, bar, figureBar ? "....X..........." : "....X.......X...",
                36);
        if (bar == 27) snareRoll(song.grid, barStart(bar) + 8, 8, 26, 46);
        if (figureBar)
            for (const int s : {8, 11, 14}) {
                snareHit(song, barStart(bar) + s, 50);
                stab(song.grid, barStart(bar) + s, chord, 36);
            }
    }
    crash(song, barStart(20), 28);
    crash(song, barStart(24), 28);
    const std::array<int, 4> chime = {noteByte("A5"), noteByte("C6"), noteByte("E6"), noteByte("G6")};
    for (int k = 0; k < 4; ++k) {
        const int step = stepAt(5, 28 + 4 * k);
        snareHit(song, step, 46);
        bell(song, step, chime[static_cast<std::size_t>(k)], 42);
    }
    playTune(song, channel::bell, instrument::bell, 24, kThemeA, 22);
}

// Bars 28-39, from position 7 row 1: the theme. Full beat, octave bass, the
// lead plays the theme, its answer and the theme again. Every pattern cuts on
// rows 1, 15, 17, 19, 33, 35, 47, 49, 51 and 63: crash on the bar lines,
// stab and snare pushing around them.
void theme(Song& song) {
    for (int bar = 28; bar <= 39; ++bar) {
        const Chord& chord = chordOf(kMainProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 28);
        arpeggioBar(song.grid, bar, chord, 1, 15);
        bassBar(song.grid, bar, chord, "R.R.O.R.R.R.O.R.", 30);
        fullBeat(song, bar, 46, 38, 36);
        crash(song, barStart(bar), bar % 4 == 0 ? 40 : 28);
    }
    playTune(song, channel::lead, instrument::lead, 28, kThemeA, 48);
    playTune(song, channel::lead, instrument::lead, 32, kThemeB, 48);
    playTune(song, channel::lead, instrument::lead, 36, kThemeA, 48);
    for (int position = 7; position <= 9; ++position)
        for (const int row : {1, 15, 17, 19, 33, 35, 47, 49, 51, 63}) {
            const int step = stepAt(position, row);
            const Chord& chord = chordOf(kMainProgression, step / kStepsPerBar);
            stab(song.grid, step, chord, 40);
            if (row % 16 != 1) snareHit(song, step, 48);
        }
}

// Bars 40-47, from position 10 row 1: the quiet middle. The band drops back
// and thins out: one kick a bar, a soft snare on the third beat, two hats, the
// arpeggio in eighths over a bass held through the bar, while the bell sings
// over VI VII v i. Soft crashes open both patterns.
void interlude(Song& song) {
    crash(song, barStart(40), 34);
    crash(song, barStart(44), 26);
    song.grid.keyOff(channel::lead, barStart(40));
    for (int bar = 40; bar <= 47; ++bar) {
        const Chord& chord = chordOf(kBreakProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 24);
        arpeggioBar(song.grid, bar, chord, 2, 14);
        bassBar(song.grid, bar, chord, "R---------------", 22);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...............", 28);
        drumBar(song.grid, channel::snare, instrument::snare, bar, "........X.......", 20);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "..X.......X.....", 14);
    }
    playTune(song, channel::bell, instrument::bell, 40, kBreakTune, 36);
    playTune(song, channel::bell, instrument::bell, 44, kBreakTune, 36);
    phrase(song.grid, channel::bell, instrument::bell, barStart(47), kBreakEnding, 36);
}

// Bars 48-55, from position 12 row 1: the lift. The beat returns over
// iv VI III VII and grows louder bar by bar, the bell answers slowly, and a
// last bar of snare roll leads into the climax.
void lift(Song& song) {
    crash(song, barStart(48), 36);
    crash(song, barStart(52), 32);
    for (int bar = 48; bar <= 55; ++bar) {
        const Chord& chord = chordOf(kLiftProgression, bar);
        song.pad.play(song.grid, barStart(bar), chord, 28);
        arpeggioBar(song.grid, bar, chord, 1, 16 + (bar - 48));
        bassBar(song.grid, bar, chord, ".-R-.-R-.-R-.-R-", 26 + (bar - 48));
        fullBeat(song, bar, 38 + 2 * (bar - 48), bar >= 50 ? 36 : 0, 30 + (bar - 48));
    }
    snareRoll(song.grid, barStart(55), 16, 24, 58);
    playTune(song, channel::bell, instrument::bell, 48, kLiftTune, 28);
    playTune(song, channel::bell, instrument::bell, 52, kLiftTune, 32);
}

// The climax beat: driving sixteenth bass and every voice at full strength,
// the kick at the top of its range and bass and pad a good step above the
// body's.
void climaxBar(Song& song, int bar, const Chord& chord) {
    song.pad.play(song.grid, barStart(bar), chord, 42);
    arpeggioBar(song.grid, bar, chord, 1, 24);
    bassBar(song.grid, bar, chord, "RRORRRORRRORRROR", 44);
    fullBeat(song, bar, 64, 54, 52);
}

// Bars 56-63, from position 14 row 1: the climax, theme and answer. Rows 27
// to 30 of both patterns are a four-stroke snare fill with stabs.
void climaxGrid(Song& song) {
    for (int bar = 56; bar <= 63; ++bar) {
        climaxBar(song, bar, chordOf(kMainProgression, bar));
        crash(song, barStart(bar), bar % 4 == 0 ? 48 : 30);
    }
    playTune(song, channel::lead, instrument::lead, 56, kThemeA, 64);
    playTune(song, channel::lead, instrument::lead, 60, kThemeB, 64);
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
    playTune(song, channel::lead, instrument::lead, 64, kThemeB, 64);
    playTune(song, channel::lead, instrument::lead, 68, kThemeA, 64);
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
    playTune(song, channel::lead, instrument::lead, 72, kThemeA, 64);
    playTune(song, channel::bell, instrument::bell, 72, kThemeA, 26, 12);
    phrase(song.grid, channel::lead, instrument::lead, barStart(76), kThemeA[0], 64);

    constexpr int kLastBar = 77;
    climaxBar(song, kLastBar, chord::F);
    crash(song, barStart(kLastBar), 40);
    song.pad.play(song.grid, barStart(kLastBar) + 8, chord::G, 42);
    bassBar(song.grid, kLastBar, chord::G, "........RRORRROR", 44);
    phrase(song.grid, channel::lead, instrument::lead, barStart(kLastBar), "F5 - - - C5 - - - D5 - - - B4 - D5 -",
           64);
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
    crash(song, at(35), 36);
    hit(song.grid, channel::kick, instrument::kick, at(35), 40);
    phrase(song.grid, channel::bell, instrument::bell, at(35), kCloseTune, 38);
    const std::array<std::pair<int, const Chord*>, 4> changes = {
        {{35, &chord::Am}, {43, &chord::F}, {49, &chord::G}, {56, &chord::Am}}};
    for (const auto& [row, chord] : changes) {
        song.pad.play(song.grid, at(row), *chord, row == 56 ? 32 : 34);
        song.grid.note(channel::bass, at(row), chord->bassRoot, instrument::bass, 26);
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
