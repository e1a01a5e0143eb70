// The arrangement, section by section. Bars count from position 0 row 1
// (song_grid.h); a section's comment names where it starts and what it adds.
//
// The note volumes draw one arc over the show: a soft opening, each section a
// little fuller up to the theme, a thinned-out middle that drops back some
// 4 dB, a lift that grows bar by bar, the climax with every voice near full
// strength and a close well below it that dies away before the show stops.
// Accents are cut back less than the bed under them, so they still stand out
// where the music is soft. Crashes mark the rows where the picture changes.
#include "music/song.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "music/harmony.h"
#include "music/instruments.h"
#include "music/melodies.h"
#include "music/parts.h"

namespace {

constexpr int kBars = 78;  // the band stops at position 19 row 33; the close follows

// The chords, four bars a line; the last line is only two bars long.
constexpr std::array<Progression, 20> kForm = {{
    progression::kHook, progression::kCadence, progression::kHook,           // opening
    {chord::Dm, chord::Am, chord::F, chord::E},                              // the burst in bars 13-15
    progression::kHook, progression::kCadence, progression::kTurn,           // groove
    progression::kHook, progression::kDescent, progression::kFifths,         // theme
    progression::kBreak, progression::kBreakHome,                            // quiet middle
    progression::kLift, progression::kLiftHome,                              // lift
    progression::kHook, progression::kDescent, progression::kFifths,         // climax
    progression::kCadence, progression::kHook,
    {chord::Dm, chord::F, chord::F, chord::F},                               // the last two bars
}};

const Chord& chordAt(int bar) {
    if (bar < 0 || bar >= kBars) throw std::logic_error("composer: a bar outside the song");
    return kForm[static_cast<std::size_t>(bar / 4)][static_cast<std::size_t>(bar % 4)];
}
const Chord& nextChord(int bar) { return chordAt(bar + 1 < kBars ? bar + 1 : bar); }

constexpr Expression kLeadExpression{0x51, 0x30};  // vibrato on held notes (with the instrument's, about 20 cents), a quick glide

struct Song {
    SongGrid grid;
    PadPart pad;
};

void playTune(Song& song, int channel, std::uint8_t instrument, int firstBar, const Tune& tune, int volume,
              int transpose = 0, Expression expression = {}) {
    for (int b = 0; b < 4; ++b)
        if (phrase(song.grid, channel, instrument, barStart(firstBar + b), tune[static_cast<std::size_t>(b)], volume,
                   transpose, expression) != kStepsPerBar)
            throw std::logic_error("composer: a tune bar that is not sixteen steps long");
}

void lead(Song& song, int firstBar, const Tune& tune, int volume, int transpose = 0) {
    playTune(song, channel::lead, instrument::lead, firstBar, tune, volume, transpose, kLeadExpression);
}

void reply(Song& song, int bar, std::string_view line, int volume, int transpose = 0) {
    phrase(song.grid, channel::counter, instrument::bell, barStart(bar), line, volume, transpose);
    for (int s = 0; s < kStepsPerBar; ++s)
        if (const XmCell cell = song.grid.cell(channel::counter, barStart(bar) + s); cell.note != 0 && cell.note != kNoteOff)
            song.grid.effect(channel::counter, barStart(bar) + s, fx::kPanning, 0xD0);  // across from the bell
}

void crash(Song& song, int step, int volume) { hit(song.grid, channel::crash, instrument::crash, step, volume); }

void snareHit(Song& song, int step, int volume) { hit(song.grid, channel::snare, instrument::snare, step, volume); }

void bell(Song& song, int step, int note, int volume) {
    song.grid.note(channel::bell, step, note, instrument::bell, volume);
}

void bass(Song& song, int bar, std::string_view figure, int volume) {
    bassBar(song.grid, bar, chordAt(bar), nextChord(bar), figure, volume);
}

// The beat of the fuller sections: four on the floor, a backbeat, hats on
// every sixteenth with the second of each pair swung late.
void fullBeat(Song& song, int bar, int kick, int snare, int hat) {
    drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", kick);
    drumBar(song.grid, channel::snare, instrument::snare, bar, "....X.......X...", snare);
    drumBar(song.grid, channel::hat, instrument::hat, bar, "XsxsXsxsXsxsXsxs", hat);
}

// Bars 0-12, from the start: the pad alone, swelling in and widening, with
// a few bell chimes; the arpeggio and a held bass join in position 1, hats and the kick
// creep in. The credits appear at position 1 rows 11 and 39 and position 2
// row 1: a soft crash and a chime each.
void opening(Song& song) {
    for (int bar = 0; bar <= 12; ++bar) {
        const Chord& chord = chordAt(bar);
        song.pad.setWidth(bar < 4 ? 50 : bar < 8 ? 75 : 100);  // the chords open out as the band gathers
        song.pad.play(song.grid, barStart(bar), chord, 20 + bar, bar < 8 ? 3 : 0);
        if (bar < 4) {
            bell(song, barStart(bar), chord.triad[2] + 12, 18);
            bell(song, barStart(bar) + 10, chord.triad[1] + 12, 13);
        }
        if (bar >= 4) arpeggioBar(song.grid, bar, chord, 2, 10 + bar);
        if (bar >= 4 && bar < 8) bass(song, bar, "R-------5-------", 18);
        if (bar >= 8) {
            bass(song, bar, "R-----R-5-----a-", 21);
            drumBar(song.grid, channel::hat, instrument::hat, bar, "..X...X...X...X.", 12 + bar);
        }
    }
    drumBar(song.grid, channel::kick, instrument::kick, 11, "X.......X.......", 24);
    drumBar(song.grid, channel::kick, instrument::kick, 12, "X...X...X...X...", 32);
    for (const int step : {stepAt(1, 11), stepAt(1, 39), stepAt(2, 1)}) {
        crash(song, step, 26);
        bell(song, step, chordAt(step / kStepsPerBar).triad[2] + 12, 44);
    }
}

// Bars 13-15, from position 3 row 17: the burst. Kick and sixteenth hats, a
// snare that doubles its pace every bar and rolls into position 4 over the
// dominant.
void burst(Song& song) {
    crash(song, barStart(13), 38);
    for (int bar = 13; bar <= 15; ++bar) {
        song.pad.play(song.grid, barStart(bar), chordAt(bar), 30);
        arpeggioBar(song.grid, bar, chordAt(bar), 1, 20);
        bass(song, bar, "R.R.O.R.R.R.O.5a", 26);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", 38);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "xXxXxXxXxXxXxXxX", 28);
    }
    drumBar(song.grid, channel::snare, instrument::snare, 13, "X...X...X...X...", 24);
    drumBar(song.grid, channel::snare, instrument::snare, 14, "X.X.X.X.X.X.X.X.", 28);
    snareRoll(song.grid, barStart(15), 16, 26, 50, 4);
}

// Bars 16-27, from position 4 row 1: the groove. Off-beat bass walking to
// each next chord, and in the second and fourth bar of each pattern a 3-3-2
// figure of flammed snare and stab on rows 25, 28, 31 and 57, 60, 63. Position 5
// adds a rising chime on rows 28, 32, 36 and 40; position 6 previews the
// hook on the bell and rolls into the next section over the dominant.
void groove(Song& song) {
    crash(song, barStart(16), 40);
    for (int bar = 16; bar <= 27; ++bar) {
        const Chord& chord = chordAt(bar);
        const bool figureBar = bar % 2 == 1;
        song.pad.play(song.grid, barStart(bar), chord, 28);
        arpeggioBar(song.grid, bar, chord, 1, 16);
        bass(song, bar, bar % 4 == 3 ? ".-R-.-5-.-O-.-Ra" : ".-R-.-R-.-5-.-R-", 28);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X...X...", 38);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "x.Xsx.Xsx.Xsx.Xs", 30);
        drumBar(song.grid, channel::snare, instrument::snare, bar, figureBar ? "....X..........." : "....X.......X...",
                36);
        if (figureBar)
            for (const int s : {8, 11, 14}) {
                flam(song.grid, barStart(bar) + s, 50);
                stab(song.grid, barStart(bar) + s, chord, 36);
            }
    }
    snareRoll(song.grid, barStart(27) + 8, 8, 26, 46, 3);
    const std::array<int, 4> chime = {noteByte("A5"), noteByte("C6"), noteByte("E6"), noteByte("G6")};
    for (int k = 0; k < 4; ++k) {
        const int step = stepAt(5, 28 + 4 * k);
        snareHit(song, step, 46);
        bell(song, step, chime[static_cast<std::size_t>(k)], 42);
    }
    playTune(song, channel::bell, instrument::bell, 24, kPreview, 22);
}

// Bars 28-39, from position 7 row 1: the theme, an octave below the climax's.
// Full beat, a bass of roots, octaves and fifths, the arpeggio two octaves
// up out of the lead's way, the lead plays the hook,
// the answer and the run, and the bell replies at the end of each. The
// pictures cut on rows 1, 15, 17, 19, 33, 35, 47, 49, 51 and 63 of positions
// 7 and 8 and on row 1 of position 9: crashes on the half-pattern lines, stab
// and snare pushing around the others.
void theme(Song& song) {
    for (int bar = 28; bar <= 39; ++bar) {
        const Chord& chord = chordAt(bar);
        song.pad.play(song.grid, barStart(bar), chord, 22);  // under the lead
        arpeggioBar(song.grid, bar, chord, 1, 11, 2);  // sparkling above the lead
        bass(song, bar, bar % 2 == 0 ? "R.R.O.R.5.R.O.R." : "R.R.O.R.5.R.O.5a", 30);
        fullBeat(song, bar, 46, 38, 36);
    }
    for (const int step : {stepAt(7, 1), stepAt(7, 33), stepAt(8, 1), stepAt(8, 33), stepAt(9, 1)}) crash(song, step, 36);
    lead(song, 28, kHook, 62, -12);
    lead(song, 32, kAnswer, 62, -12);
    lead(song, 36, kRun, 62, -12);
    reply(song, 31, kReplyUp, 26);
    reply(song, 35, kReplyDown, 26);
    reply(song, 39, kReplyHome, 26);
    for (int position = 7; position <= 9; ++position)
        for (const int row : {1, 15, 17, 19, 33, 35, 47, 49, 51, 63}) {
            if (position == 9 && row > 10) continue;  // the cuts stop early in position 9
            const int step = stepAt(position, row);
            stab(song.grid, step, chordAt(step / kStepsPerBar), 40);
            if (row % 16 != 1) snareHit(song, step, 48);
        }
    drumBar(song.grid, channel::snare, instrument::snare, 39, "....X.......XxXr", 40);  // a turn into the quiet middle
}

// Bars 40-47, from position 10 row 1: the quiet middle. The band drops back
// and thins out: one kick a bar, a soft snare on the third beat, two swung
// hats, the arpeggio in eighths over a slow bass, while the bell sings over
// VI VII v i and the pad swells into each chord. The blur of position 11
// starts on its row 0: crash, kick and snare push the bar in a step early.
void interlude(Song& song) {
    crash(song, barStart(40), 34);
    for (int bar = 40; bar <= 47; ++bar) {
        const Chord& chord = chordAt(bar);
        song.pad.play(song.grid, barStart(bar), chord, 26, 3);
        arpeggioBar(song.grid, bar, chord, 2, 14);
        bass(song, bar, bar % 4 == 3 ? "R-------5---3-a-" : "R-------5-------", 22);
        drumBar(song.grid, channel::kick, instrument::kick, bar, "X.........X.....", 28);
        drumBar(song.grid, channel::snare, instrument::snare, bar, "........X.......", 20);
        drumBar(song.grid, channel::hat, instrument::hat, bar, "..X...s...X...s.", 14);
    }
    playTune(song, channel::bell, instrument::bell, 40, kBreakTune, 36);
    playTune(song, channel::bell, instrument::bell, 44, kBreakHomeTune, 36);
    const int blur = stepAt(11, 0);
    crash(song, blur, 40);
    hit(song.grid, channel::kick, instrument::kick, blur, 36);
    snareHit(song, blur, 34);
}

// Bars 48-55, from position 12 row 1: the lift. The beat returns over
// iv VI III VII, then brightens to the Dorian IV (D major) before VI and V,
// and grows louder bar by bar; the lead climbs back in with the bell
// answering slowly, and a last bar of snare roll, doubling at the end, leads
// into the climax over the dominant.
void lift(Song& song) {
    crash(song, barStart(48), 36);
    for (int bar = 48; bar <= 55; ++bar) {
        const Chord& chord = chordAt(bar);
        song.pad.play(song.grid, barStart(bar), chord, 28);
        arpeggioBar(song.grid, bar, chord, 1, 16 + (bar - 48));
        bass(song, bar, bar == 55 ? "R.R.R.R.O.O.R.^-" : ".-R-.-R-.-5-.-Ra", 26 + (bar - 48));
        fullBeat(song, bar, 38 + 2 * (bar - 48), bar >= 50 ? 36 : 0, 30 + (bar - 48));
    }
    snareRoll(song.grid, barStart(55), 16, 24, 58, 4);
    lead(song, 48, kClimb, 38);
    lead(song, 52, kClimbHome, 44);
    playTune(song, channel::bell, instrument::bell, 48, kLiftTune, 26);
    playTune(song, channel::bell, instrument::bell, 52, kLiftHomeTune, 30);
}

// The climax beat: driving sixteenth bass with octaves, fifths and an
// approach into each chord, every voice near full strength and the
// arpeggio down in the pad's octave, out of the lead's way.
void climaxBar(Song& song, int bar) {
    const Chord& chord = chordAt(bar);
    song.pad.play(song.grid, barStart(bar), chord, 36);
    arpeggioBar(song.grid, bar, chord, 1, 20, 0);
    bass(song, bar, bar % 2 == 0 ? "RRORRRORRRORR5OR" : "RRORRRORRRO5R5Oa", 44);
    fullBeat(song, bar, 58, 54, 50);
}

// The fill that turns a climax pattern into a new scene: the snare rolls
// through the last bar, retriggered over its last beat, while bass and
// arpeggio stop for the last two steps.
void sectionFill(Song& song, int bar) {
    drumBar(song.grid, channel::snare, instrument::snare, bar, "....X...X.XxXrrr", 54);
    drumBar(song.grid, channel::kick, instrument::kick, bar, "X...X...X.X.X.X.", 58);
    song.grid.keyOff(channel::bass, barStart(bar) + 14);
    for (const int s : {14, 15}) song.grid.keyOff(channel::arp, barStart(bar) + s);
}

// Bars 56-77, from position 14 row 1 (scene 7), position 16 row 1 (scene 8)
// and position 18 row 1 (scene 9): the climax. The lead takes the hook as
// written, an octave above the theme, then the answer, the run, the homeward
// turn and an ornamented last hook with the bell an octave above it. Rows 27
// to 30 of positions 14 and 15 are a four-stroke snare fill with stabs; fills
// lead into scenes 8 and 9. VI and V share the last bar and the band stops
// on position 19 row 33.
void climax(Song& song) {
    for (int bar = 56; bar < kBars; ++bar) climaxBar(song, bar);
    for (const int bar : {56, 64, 72}) crash(song, barStart(bar), 50);
    lead(song, 56, kHook, 64);
    lead(song, 60, kAnswer, 64);
    lead(song, 64, kRun, 64);
    lead(song, 68, kHomeward, 64);
    lead(song, 72, kHookHigh, 64);
    playTune(song, channel::bell, instrument::bell, 72, kHookHigh, 18, 12);
    reply(song, 63, kReplyDown, 20, -12);
    reply(song, 71, kReplyDown, 20, -12);
    for (int position = 14; position <= 15; ++position)
        for (int row = 27; row <= 30; ++row) {
            const int step = stepAt(position, row);
            snareHit(song, step, 58);
            if (row % 2 == 1) stab(song.grid, step, chordAt(step / kStepsPerBar), 40);
        }
    sectionFill(song, 63);
    sectionFill(song, 71);

    constexpr int kLastBar = kBars - 1;
    for (int b = 0; b < 2; ++b)
        phrase(song.grid, channel::lead, instrument::lead, barStart(kLastBar - 1 + b), kLastBars[static_cast<std::size_t>(b)],
               64, 0, kLeadExpression);
    song.pad.play(song.grid, barStart(kLastBar) + 8, chord::E, 40);
    bassBar(song.grid, kLastBar, chord::E, chord::Am, "--------RRORRROa", 44);
    snareRoll(song.grid, barStart(kLastBar) + 8, 8, 36, 60, 3);

    const int stop = barStart(kBars);  // position 19 row 33
    song.pad.release(song.grid, stop);
    song.grid.keyOff(channel::lead, stop);
    song.grid.keyOff(channel::bass, stop);
    song.grid.keyOff(channel::arp, stop);
}

// From position 19 row 35: the close. A crash and the A minor chord, the bell
// walks down and home through VI and V while the tempo slows from row 48; the
// last chord is struck on row 56 and slides away to silence over the two
// long rows before the show stops on row 58.
void closing(Song& song) {
    const auto at = [](int row) { return stepAt(19, row); };
    crash(song, at(35), 36);
    hit(song.grid, channel::kick, instrument::kick, at(35), 40);
    phrase(song.grid, channel::bell, instrument::bell, at(35), kCloseTune, 38);
    const std::array<std::pair<int, const Chord*>, 3> changes = {{{35, &chord::Am}, {43, &chord::F}, {49, &chord::E}}};
    for (const auto& [row, chord] : changes) {
        song.pad.play(song.grid, at(row), *chord, 34);
        song.grid.note(channel::bass, at(row), chord->bassRoot, instrument::bass, 26);
    }
    for (int row = 36; row <= 46; row += 2) {
        const Chord& chord = row < 43 ? chord::Am : chord::F;
        const int tone = chord.triad[static_cast<std::size_t>((row / 2) % 3)] + 12;
        song.grid.note(channel::arp, at(row), tone, instrument::pluck, 18);
    }
    song.pad.playDying(song.grid, at(56), chord::Am, 2, 1);  // gone about 1.6 s later
    song.grid.note(channel::bass, at(56), chord::Am.bassRoot, instrument::bass, 24);
    for (const int row : {56, 57}) song.grid.effect(channel::bass, at(row), fx::kVolumeSlide, 0x01);
    song.grid.note(channel::arp, at(56), noteByte("E5"), instrument::pluck, 20);
    song.grid.keyOff(channel::bell, at(57));
}

// The ritardando: (row, speed, BPM), each row of position 19 from 48 on a
// little longer than the one before; rows 56 and 57 last a second each.
void ritardando(SongGrid& grid) {
    constexpr std::array<std::array<int, 3>, 9> kSlowing = {{
        {48, 6, 112}, {49, 6, 100}, {50, 6, 88}, {51, 6, 76}, {52, 8, 84},
        {53, 8, 70}, {54, 10, 72}, {55, 12, 68}, {56, 24, 60},
    }};
    for (const auto& [row, speed, bpm] : kSlowing) grid.tempo(19, row, speed, bpm);
}

}  // namespace

XmModule composeSong() {
    Song song;
    song.grid.tempo(0, 0, 6, 125);  // the body's tempo, restored when the song loops
    ritardando(song.grid);
    opening(song);
    burst(song);
    groove(song);
    theme(song);
    interlude(song);
    lift(song);
    climax(song);
    closing(song);
    echoLead(song.grid, barStart(28), barStart(56), 3, 42);
    echoLead(song.grid, barStart(56), barStart(kBars) + 1, 3, 36);  // softer under the climax's full band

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
