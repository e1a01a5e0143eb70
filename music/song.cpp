// The arrangement, section by section. Bars count from position 0 row 1
// (song_grid.h); a section's comment names where it starts and what it adds.
//
// The note volumes draw one arc over the show: a soft opening, each section a
// little fuller up to the theme, a breakdown of pad, bell and echo some 7 LU
// under it, a lift that grows bar by bar, a climax that adds a layer and a
// step of level each pattern up to the last hook, and a close well below it
// that dies away before the show stops.
// Accents are cut back less than the bed under them, so they still stand out
// where the music is soft. Crashes mark the rows where the picture changes.
#include "music/song.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "music/harmony.h"
#include "music/instruments.h"
#include "music/melodies.h"
#include "music/parts.h"

namespace {

constexpr int kBars = 78;  // the band stops at position 19 row 33; the close follows

namespace c = chord;

// The chords, four bars a line; the last line is only two bars long. A bar
// of two chords changes at its half. Sevenths, added and suspended notes
// colour the plain progressions; full V-i cadences are kept for the way into
// the groove, into the climax and the close; elsewhere a section ends on a
// suspension, the subtonic, or a dominant that turns aside.
constexpr std::array<Progression, 20> kForm = {{
    {c::Am, c::F, c::C, c::G},                      // opening: the hook's chords, plain
    {c::Am, c::F, c::Dm7, c::Esus4},                // the dominant held in suspense
    {c::Am, c::Fmaj7, c::C, c::GoverB},             // the bass passing down through B
    {c::Dm, c::Am, c::F, c::E7},                    // the burst in bars 13-15, onto the dominant
    {c::Am7, c::F, c::Cadd9, c::G},                 // groove
    {c::Am7, c::Fmaj7, c::Dm7, {c::Dm7, c::G}},     // home through the subtonic
    {c::Amadd9, c::Fmaj7, c::G, {c::Gsus4, c::G}},  // the preview, rolling in over VII
    {c::Am, c::Fmaj7, c::Cadd9, {c::G, c::GoverB}}, // theme: the hook
    {c::Am7, c::G, c::Fmaj7, c::E7},                // the answer, its dominant turning aside ...
    {c::Fmaj7, c::Dm7, c::G, {c::C, c::Am7}},       // ... into the run (a deceptive cadence)
    {c::Fmaj7, c::G, c::Em7, c::Amadd9},            // quiet middle
    {c::Fadd9, c::G, c::Esus4, {c::Am, c::Am7}},
    {c::Dm7, c::Fmaj7, c::C, c::G},                 // lift
    {c::D, c::F, {c::Esus4, c::E}, c::E7},          // the Dorian IV, then the dominant held into the climax
    {c::Am, c::Fmaj7, c::CoverE, c::G},             // climax: the falling hook
    {c::Am, c::GoverB, c::C, c::D},                 // the bass rising A B C D
    {c::Dm7, c::Em7, c::Fmaj7, c::G},               // and again D E F G
    {c::Am, c::Fmaj7, c::G, {c::Asus4, c::A}},      // VI VII I: up into ...
    {c::Bm, c::G, c::D, c::A},                      // ... B minor, the last hook a tone higher
    {c::Dm, {c::F, c::E}, c::E, c::E},              // the last two bars, home to A minor
}};

const Bar& barAt(int bar) {
    if (bar < 0 || bar >= kBars) throw std::logic_error("composer: a bar outside the song");
    return kForm[static_cast<std::size_t>(bar / 4)][static_cast<std::size_t>(bar % 4)];
}
const Chord& chordAt(int bar) { return barAt(bar).first; }
const Chord& nextChord(int bar) { return chordAt(bar + 1 < kBars ? bar + 1 : bar); }
// The chord sounding at a step of the bar grid.
const Chord& chordAtStep(int step) {
    const Bar& bar = barAt(step / kStepsPerBar);
    return step % kStepsPerBar < kStepsPerBar / 2 ? bar.first : bar.second;
}

// Vibrato on held notes (with the instrument's, about 20 cents), a quick
// glide, and off-beat notes a little softer than those on the beat.
constexpr Expression kLeadExpression{0x51, 0x30, 8};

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
            song.grid.effect(channel::counter, barStart(bar) + s, fx::kPanning, 0xFF);  // across from the bell
}

void crash(Song& song, int step, int volume) { hit(song.grid, channel::crash, instrument::crash, step, volume); }

void snareHit(Song& song, int step, int volume) { hit(song.grid, channel::snare, instrument::snare, step, volume); }

void bell(Song& song, int step, int note, int volume) {
    song.grid.note(channel::bell, step, note, instrument::bell, volume);
}

// The pad on a bar's chords: a bar of two chords changes at its half.
void pad(Song& song, int bar, int volume, int swellRows = 0) {
    const Bar& chords = barAt(bar);
    song.pad.play(song.grid, barStart(bar), chords.first, volume, swellRows);
    if (!(chords.second == chords.first)) song.pad.play(song.grid, barStart(bar) + kStepsPerBar / 2, chords.second, volume);
}

void bass(Song& song, int bar, std::string_view figure, int volume) {
    const Bar& chords = barAt(bar);
    if (chords.second == chords.first) {
        bassBar(song.grid, bar, chords.first, nextChord(bar), figure, volume);
        return;
    }
    bassSpan(song.grid, barStart(bar), chords.first, chords.second, figure.substr(0, 8), volume);
    bassSpan(song.grid, barStart(bar) + 8, chords.second, nextChord(bar), figure.substr(8), volume);
}

void arpeggio(Song& song, int bar, int every, int volume, int octave = 1, bool pingPong = false) {
    const Bar& chords = barAt(bar);
    arpeggioSpan(song.grid, barStart(bar), 8, chords.first, every, volume, octave, pingPong);
    arpeggioSpan(song.grid, barStart(bar) + 8, 8, chords.second, every, volume, octave, pingPong);
}

void drums(Song& song, int channel, std::uint8_t instrument, int bar, std::string_view hits, int volume) {
    drumBar(song.grid, channel, instrument, bar, hits, volume);
}
void kick(Song& song, int bar, std::string_view hits, int volume) { drums(song, channel::kick, instrument::kick, bar, hits, volume); }
void snare(Song& song, int bar, std::string_view hits, int volume) { drums(song, channel::snare, instrument::snare, bar, hits, volume); }
void hats(Song& song, int bar, std::string_view hits, int volume) { drums(song, channel::hat, instrument::hat, bar, hits, volume); }

// Kick lines. The floor drives the burst and the lift; the broken lines, with
// a kick pushed onto the "and" before a beat, carry the groove and the theme.
constexpr std::string_view kFloor = "X...X...X...X...";
constexpr std::string_view kBroken = "X.....X...X.....";
constexpr std::string_view kBrokenTurn = "X.....X.X.....X.";
constexpr std::string_view kPushed = "X...X...X..X..X.";
constexpr std::string_view kSkipping = "X..X..X...X..X..";

// Bars 0-12, from the start: the pad alone, swelling in, with a few bell
// chimes; the arpeggio and a held bass join in position 1, hats and the kick
// creep in. The credits appear at position 1 rows 11 and 39 and position 2
// row 1: a soft crash and a chime each.
void opening(Song& song) {
    song.pad.setWide(false);  // the pad alone: in the middle, where every player hears it alike
    for (int bar = 0; bar <= 12; ++bar) {
        if (bar == 8) song.pad.setWide(true);  // and opening out as the band gathers
        const Chord& chord = chordAt(bar);
        pad(song, bar, 20 + bar, bar < 8 ? 3 : 0);
        if (bar < 4) {
            bell(song, barStart(bar), chord.triad[2] + 12, 18);
            bell(song, barStart(bar) + 10, chord.triad[1] + 12, 13);
        }
        if (bar >= 4) arpeggio(song, bar, 2, 10 + bar);
        if (bar >= 4 && bar < 8) bass(song, bar, "R-------5-------", 18);
        if (bar >= 8) {
            bass(song, bar, "R-----R-5-----a-", 21);
            hats(song, bar, bar % 2 == 0 ? "..X...X...X...X." : "..X...X...X..xX.", 12 + bar);
        }
    }
    kick(song, 11, "X.......X.......", 24);
    kick(song, 12, "X.....X...X.....", 32);
    for (const int step : {stepAt(1, 11), stepAt(1, 39), stepAt(2, 1)}) {
        crash(song, step, 26);
        bell(song, step, chordAtStep(step).triad[2] + 12, 44);
    }
}

// Bars 13-15, from position 3 row 17: the burst. Kick and sixteenth hats, a
// snare that doubles its pace every bar and rolls into position 4 over the
// dominant; the lead's first light, the hook's outline in long notes.
void burst(Song& song) {
    crash(song, barStart(13), 38);
    for (int bar = 13; bar <= 15; ++bar) {
        pad(song, bar, 30);
        arpeggio(song, bar, 1, 20);
        bass(song, bar, "R.R.O.R.R.R.O.5a", 26);
        kick(song, bar, kFloor, 38);
        hats(song, bar, bar == 15 ? "xXxXxXxXxXxXXXXX" : "xXxXxXxXxXxXxXxX", 28);
        phrase(song.grid, channel::lead, instrument::lead, barStart(bar), kFirstLight[static_cast<std::size_t>(bar - 13)],
               40 + 2 * (bar - 13), 0, kLeadExpression);
    }
    snare(song, 13, "X...X...X...X...", 24);
    snare(song, 14, "X.X.X.X.X.X.X.X.", 28);
    snareRoll(song.grid, barStart(15), 16, 26, 50, 4);
}

// Bars 16-27, from position 4 row 1: the groove. A broken kick, off-beat bass
// walking to each next chord, straight hats that open up every fourth bar, and
// in the second and fourth bar of each pattern a 3-3-2 figure of flammed snare
// and stab on rows 25, 28, 31 and 57, 60, 63. The lead sings a first line over
// position 4; position 5 adds a rising chime on rows 28, 32, 36 and 40;
// position 6 previews the hook on the bell and rolls into the theme over VII.
void groove(Song& song) {
    crash(song, barStart(16), 40);
    for (int bar = 16; bar <= 27; ++bar) {
        const Chord& chord = chordAt(bar);
        const bool figureBar = bar % 2 == 1;
        pad(song, bar, 28);
        arpeggio(song, bar, 1, 16);
        bass(song, bar, bar % 4 == 3 ? ".-R-.-5-.-O-.-Ra" : ".-R-.-R-.-5-.-R-", 28);
        kick(song, bar, bar % 4 == 3 ? kBrokenTurn : kBroken, 40);
        hats(song, bar, bar % 4 == 3 ? "x.X.x.X.x.XxX.XX" : bar % 4 == 1 ? "x.X.x.Xxx.X.x.Xx" : "x.X.x.X.x.X.x.X.", 30);
        snare(song, bar, figureBar ? "....X..........." : "....X.......X...", 36);
        if (figureBar)
            for (const int s : {8, 11, 14}) {
                flam(song.grid, barStart(bar) + s, 50);
                stab(song.grid, barStart(bar) + s, chord, 36);
            }
    }
    lead(song, 16, kGrooveLine, 46);
    snareRoll(song.grid, barStart(27) + 8, 8, 26, 46, 3);
    const std::array<int, 4> chime = {noteByte("A5"), noteByte("C6"), noteByte("E6"), noteByte("G6")};
    for (int k = 0; k < 4; ++k) {
        const int step = stepAt(5, 28 + 4 * k);
        snareHit(song, step, 46);
        bell(song, step, chime[static_cast<std::size_t>(k)], 42);
    }
    playTune(song, channel::bell, instrument::bell, 24, kPreview, 22);
}

// Bars 28-39, from position 7 row 1: the theme. The lead plays the hook, the
// answer and the run above the pad's register, the bell replies at the end of
// each; the kick pushes every second bar. The pictures cut on rows 1, 15, 17,
// 19, 33, 35, 47, 49, 51 and 63 of positions 7 and 8 and on row 1 of
// position 9: crashes on the half-pattern lines, stab and snare pushing
// around the others.
void theme(Song& song) {
    for (int bar = 28; bar <= 39; ++bar) {
        pad(song, bar, 22);  // under the lead
        arpeggio(song, bar, 1, 9, 1);
        bass(song, bar, bar % 2 == 0 ? "R.R.O.R.5.R.O.R." : "R.R.O.R.5.R.O.5a", 30);
        kick(song, bar, bar % 2 == 0 ? kFloor : kPushed, 46);
        snare(song, bar, "....X.......X...", 38);
        hats(song, bar, bar % 4 == 3 ? "XxxxXxxxXxXxXxXX" : bar % 2 == 1 ? "XxXxXxxxXxXxXxxx" : "XxxxXxxxXxxxXxxx", 36);
    }
    for (const int step : {stepAt(7, 1), stepAt(7, 33), stepAt(8, 1), stepAt(8, 33), stepAt(9, 1)}) crash(song, step, 36);
    lead(song, 28, kHook, 60);
    lead(song, 32, kAnswer, 60);
    lead(song, 36, kRun, 60);
    reply(song, 31, kReplyUp, 26);
    reply(song, 35, kReplyDown, 26);
    reply(song, 39, kReplyHome, 26);
    for (int position = 7; position <= 9; ++position)
        for (const int row : {1, 15, 17, 19, 33, 35, 47, 49, 51, 63}) {
            if (position == 9 && row > 10) continue;  // the cuts stop early in position 9
            const int step = stepAt(position, row);
            stab(song.grid, step, chordAtStep(step), 40);
            if (row % 16 != 1) snareHit(song, step, 48);
        }
    snare(song, 39, "....X.......XxXr", 40);  // a turn into the quiet middle
}

// Bars 40-47, from position 10 row 1: the quiet middle, a real breakdown.
// The band stops: the pad, its three voices gliding from chord to chord,
// sings under the bell, whose echo answers from either side; a soft bass
// holds the roots. The blur of position 11 starts on its row 0 with a crash.
void interlude(Song& song) {
    crash(song, barStart(40), 30);
    for (int bar = 40; bar <= 47; ++bar) {
        const Bar& chords = barAt(bar);
        if (bar == 40) song.pad.setWide(false), song.pad.play(song.grid, barStart(bar), chords.first, 18, 3);
        else song.pad.glide(song.grid, barStart(bar), chords.first, 18);
        if (!(chords.second == chords.first)) song.pad.glide(song.grid, barStart(bar) + 8, chords.second, 18);
        bass(song, bar, "R---------------", 14);
    }
    playTune(song, channel::bell, instrument::bell, 40, kBreakTune, 28);
    playTune(song, channel::bell, instrument::bell, 44, kBreakHomeTune, 28);
    echoLine(song.grid, channel::bell, channel::counter, barStart(40), barStart(48), 3, 30);
    song.pad.setWide(true);
    crash(song, stepAt(11, 0), 34);
}

// Bars 48-55, from position 12 row 1: the lift. The beat returns over
// iv VI III VII, then brightens to the Dorian IV (D major) before VI and V,
// and grows louder bar by bar; the lead climbs back in with the bell
// answering slowly, and a last bar of snare roll, doubling at the end, leads
// into the climax over the dominant.
void lift(Song& song) {
    crash(song, barStart(48), 36);
    for (int bar = 48; bar <= 55; ++bar) {
        const int grow = bar - 48;
        pad(song, bar, 26);
        arpeggio(song, bar, 1, 14 + grow);
        bass(song, bar, bar == 55 ? "R.R.R.R.O.O.R.^-" : ".-R-.-R-.-5-.-Ra", 24 + grow);
        kick(song, bar, bar < 50 ? "X.......X......." : kFloor, 36 + 2 * grow);
        if (bar >= 50) snare(song, bar, "....X.......X...", 34);
        hats(song, bar, bar < 52 ? "..X...X...X...X." : bar < 54 ? "x.X.x.X.x.X.x.X." : "xxXxxxXxxxXxxxXx", 28 + grow);
    }
    snareRoll(song.grid, barStart(55), 16, 22, 54, 4);
    lead(song, 48, kClimb, 38);
    lead(song, 52, kClimbHome, 44);
    playTune(song, channel::bell, instrument::bell, 48, kLiftTune, 26);
    playTune(song, channel::bell, instrument::bell, 52, kLiftHomeTune, 30);
}

// How the climax builds, pattern by pattern from position 14: each part a
// little louder, and new layers from position 15 (sixteenth hats and bass,
// the counter-melody), 16 (skipping kicks, off-beat stabs) and 18 (the step
// up to B minor, the bell doubling the lead).
struct ClimaxLayer {
    std::string_view kickLine, kickTurn;  // even and odd bars
    std::string_view hatLine, hatTurn;    // the first three bars and the fourth
    std::string_view bassLine, bassTurn;
    int step;  // 0..4: how far the build has come
};
constexpr std::array<ClimaxLayer, 5> kClimaxLayers = {{
    {kFloor, kFloor, "X.x.X.x.X.x.X.x.", "X.x.X.x.X.xxX.XX", "R.R.O.R.5.R.O.R.", "R.R.O.R.5.R.O.5a", 0},
    {kFloor, kPushed, "XxxxXxxxXxxxXxxx", "XxxxXxxxXxXxXXXX", "RRORRRORRRORR5OR", "RRORRRORRRO5R5Oa", 1},
    {kFloor, kSkipping, "x.Xxx.Xxx.Xxx.Xx", "x.Xxx.XxXxXxXXXX", "RRORRRORRRORR5OR", "R.ORR.ORR.O5R5Oa", 2},
    {kPushed, kSkipping, "xxXxxxXxxxXxxxXx", "xxXxxxXxXXXXXXXX", "RROR5RORRROR5ROR", "RRORRRORRRO5R5Oa", 3},
    {kFloor, kPushed, "XxXxXxXxXxXxXxXx", "XxXxXxXxXxXxXXXX", "RRORRROR5RORR5OR", "RRORRRORRRO5R5Oa", 4},
}};

void climaxBar(Song& song, int bar) {
    const ClimaxLayer& layer = kClimaxLayers[static_cast<std::size_t>(std::min(4, (bar - 56) / 4))];
    const int k = layer.step;
    const bool turn = bar % 4 == 3;
    pad(song, bar, 24 + k);
    arpeggio(song, bar, k == 0 ? 2 : 1, 12 + 2 * k, 2, k >= 2);  // above the pad and the lead's low notes
    bass(song, bar, turn ? layer.bassTurn : layer.bassLine, 36 + 2 * k);
    kick(song, bar, bar % 2 == 0 ? layer.kickLine : layer.kickTurn, 46 + 3 * k);
    snare(song, bar, "....X.......X...", 42 + 3 * k);
    hats(song, bar, turn ? layer.hatTurn : layer.hatLine, 32 + 4 * k);
    if (k >= 2 && bar % 8 != 7)  // off-beat stabs, except under the fills into scenes 8 and 9
        for (const int s : {6, 14}) stab(song.grid, barStart(bar) + s, chordAtStep(barStart(bar) + s), 20 + 3 * k);
}

// The fill that turns a climax pattern into a new scene: the snare rolls
// through the last bar, retriggered over its last beat, while bass and
// arpeggio stop for the last two steps.
void sectionFill(Song& song, int bar) {
    snare(song, bar, "....X...X.XxXrrr", 54);
    kick(song, bar, "X...X...X.X.X.X.", 54);
    song.grid.keyOff(channel::bass, barStart(bar) + 14);
    for (const int s : {14, 15}) song.grid.keyOff(channel::arp, barStart(bar) + s);
}

// Bars 56-77, from position 14 row 1 (scene 7), position 16 row 1 (scene 8)
// and position 18 row 1 (scene 9): the climax, new music rather than the
// theme again. The hook falls where it climbed, the answer rises over a
// rising bass, the run climbs in sixteenth turns, a turn leads up through
// A major into B minor, and the last hook is played a tone higher, the
// counter voice singing guide tones under the lead from position 15 on.
// Rows 27 to 30 of positions 14 and 15 are a four-stroke snare fill with
// stabs; fills lead into scenes 8 and 9. The band stops on position 19 row 33.
void climax(Song& song) {
    for (int bar = 56; bar < kBars; ++bar) climaxBar(song, bar);
    for (const int bar : {56, 64, 72}) crash(song, barStart(bar), 44);
    lead(song, 56, kHookFalling, 56);
    lead(song, 60, kAnswerRising, 59);
    lead(song, 64, kRunClimbing, 61);
    lead(song, 68, kTurnUp, 63);
    lead(song, 72, kHookLast, 64, 2);
    playTune(song, channel::counter, instrument::bell, 60, kCounterRising, 24);
    playTune(song, channel::counter, instrument::bell, 64, kCounterRun, 26);
    playTune(song, channel::counter, instrument::bell, 68, kCounterTurn, 28);
    playTune(song, channel::counter, instrument::bell, 72, kCounterLast, 30, 2);
    playTune(song, channel::bell, instrument::bell, 72, kHookLast, 18, 14);
    for (int position = 14; position <= 15; ++position)
        for (int row = 27; row <= 30; ++row) {
            const int step = stepAt(position, row);
            snareHit(song, step, 58);
            if (row % 2 == 1) stab(song.grid, step, chordAtStep(step), 40);
        }
    sectionFill(song, 63);
    sectionFill(song, 71);

    constexpr int kLastBar = kBars - 1;
    for (int b = 0; b < 2; ++b)
        phrase(song.grid, channel::lead, instrument::lead, barStart(kLastBar - 1 + b), kLastBars[static_cast<std::size_t>(b)],
               64, 0, kLeadExpression);
    bassBar(song.grid, kLastBar, chord::E, chord::Am, "--------RRORRROa", 44);
    snareRoll(song.grid, barStart(kLastBar) + 8, 8, 36, 60, 3);

    const int stop = barStart(kBars);  // position 19 row 33
    song.pad.release(song.grid, stop);
    song.grid.keyOff(channel::lead, stop);
    song.grid.keyOff(channel::bass, stop);
    song.grid.keyOff(channel::arp, stop);
    song.grid.keyOff(channel::counter, stop);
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
    const std::array<std::pair<int, const Chord*>, 3> changes = {{{35, &chord::Am}, {43, &chord::Fmaj7}, {49, &chord::E}}};
    for (const auto& [row, chord] : changes) {
        song.pad.play(song.grid, at(row), *chord, 34);
        song.grid.note(channel::bass, at(row), chord->bassRoot, instrument::bass, 26);
    }
    for (int row = 36; row <= 46; row += 2) {
        const Chord& chord = row < 43 ? chord::Am : chord::Fmaj7;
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
// Row 58, where the show stops and every voice has died away, is the end:
// the last six rows pass in 10 ms each, so a standalone player stops (or
// loops) at once instead of playing six seconds of silence.
void ritardando(SongGrid& grid) {
    constexpr std::array<std::array<int, 3>, 10> kSlowing = {{
        {48, 6, 112}, {49, 6, 100}, {50, 6, 88}, {51, 6, 76}, {52, 8, 84},
        {53, 8, 70}, {54, 10, 72}, {55, 12, 68}, {56, 24, 60}, {58, 1, 255},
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
    echoLead(song.grid, barStart(13), barStart(40), 3, 42);  // up to the last key off before the quiet middle
    echoLead(song.grid, barStart(48), barStart(56), 3, 42);
    echoLead(song.grid, barStart(56), barStart(kBars) + 1, 3, 36);  // softer under the climax's full band

    XmModule module;
    module.name = "Tarn - still water";
    module.channels = kChannels;
    module.speed = 6;
    module.bpm = 125;
    module.restartPosition = 0;
    module.patterns = song.grid.patterns();
    for (int position = 0; position < kPositions; ++position) module.orders.push_back(static_cast<std::uint8_t>(position));
    module.instruments = buildInstruments();
    return module;
}
