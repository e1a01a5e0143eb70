// The score as the patterns hold it: the effect columns in use, the echo,
// harmony that moves and cadences, crashes only where the picture changes,
// fills into the scenes that start mid-climax, the bass clear of the kick,
// and samples that are each their own, drums made at full bandwidth and a
// bell that releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "music/instruments.h"
#include "music/parts.h"
#include "music/song.h"
#include "rendered_song.h"

namespace {

// The tests read notes and effects cell by cell and leave the audio alone. cellAt() goes through
// the order list, so a pattern used at several positions is read once for each. Musical time runs
// one row late: step s lies at row s + 1 counted from the start, which puts the first step of a
// bar on rows 1, 17, 33 and 49. Harmony has to be followed in playing order, because a pad note
// holds over empty cells; playPadRow() therefore gets every row from step 0 on, and the chords are
// read from the state it leaves.
const XmModule& module() { return renderedSong().module; }

// The reference points into the shared song and stays valid for the whole run. Positions and rows
// have to lie inside the song.
const XmCell& cellAt(int position, int row, int channel) {
    const XmModule& m = module();
    return m.patterns[m.orders[static_cast<std::size_t>(position)]].at(row, channel);
}

// Calls visit(position, row, channel, cell) for every cell up to the show's end.
void forEachCell(const std::function<void(int, int, int, const XmCell&)>& visit) {
    // Runs through position 19 row 63. A pattern used at two positions is visited twice, so counts
    // made with this are of cells as played.
    for (int position = 0; position < 20; ++position)
        for (int row = 0; row < 64; ++row)
            for (int c = 0; c < module().channels; ++c) visit(position, row, c, cellAt(position, row, c));
}

// Takes the pad as one unbroken run of channels, from padA through the three that begin at padB.
bool isPadChannel(int c) { return c >= channel::padA && c < channel::padB + 3; }

// The pad's notes once that row has played: a note sounds on its channel
// until a note-off or the channel's next note.
void playPadRow(std::array<int, kChannels>& sounding, int position, int row) {
    for (int c = channel::padA; c < channel::padB + 3; ++c) {
        const XmCell& cell = cellAt(position, row, c);
        // The note-off must be tested first: its value is not zero either and would otherwise be
        // stored as a pitch. An empty cell changes nothing, so the note rings on.
        if (cell.note == kNoteOff) sounding[static_cast<std::size_t>(c)] = 0;
        else if (cell.note != 0) sounding[static_cast<std::size_t>(c)] = cell.note;
    }
}

TEST(SongScoreTest, UsesTheEffectColumnsForExpression) {
    struct Use {
        const char* what;
        std::function<bool(int channel, const XmCell&)> is;
        int atLeast;
    };
    // A command with parameter 0 is left out of the count.
    const auto effect = [](const XmCell& cell, int type) { return cell.effect == type && cell.parameter != 0; };
    // Splits the parameter in two: 0x93 is sub-command 9 with value 3. A value of 0 is not
    // counted.
    const auto extended = [](const XmCell& cell, int sub) {
        return cell.effect == 0x0E && (cell.parameter >> 4) == sub && (cell.parameter & 0x0F) != 0;
    };
    // Each row holds a label, a test and the fewest cells that must pass it. The rows may overlap:
    // a tone portamento on the pad counts under both portamento entries. Volume column values from
    // 0x60 to 0x7F are slides down and up, so they count beside effect 0x0A.
    const std::vector<Use> uses = {
        {"vibrato on the lead", [&](int c, const XmCell& x) { return c == channel::lead && effect(x, 0x04); }, 24},
        {"portamento or slides",
         [&](int, const XmCell& x) { return effect(x, 0x01) || effect(x, 0x02) || effect(x, 0x03); }, 8},
        {"volume slides on the pad",
         [&](int c, const XmCell& x) { return isPadChannel(c) && (effect(x, 0x0A) || (x.volume >= 0x60 && x.volume < 0x80)); }, 12},
        {"retriggered snare", [&](int c, const XmCell& x) { return c == channel::snare && (extended(x, 0x9) || effect(x, 0x1B)); }, 6},
        {"note delays", [&](int, const XmCell& x) { return extended(x, 0xD) && x.note != 0; }, 8},
        {"tone portamento on the pad", [&](int c, const XmCell& x) { return isPadChannel(c) && effect(x, 0x03); }, 12},
    };
    for (const Use& use : uses) {
        int count = 0;
        forEachCell([&](int, int, int c, const XmCell& cell) { count += use.is(c, cell) ? 1 : 0; });
        std::printf("%s: %d cells\n", use.what, count);
        EXPECT_GE(count, use.atLeast) << use.what;
    }
}

TEST(SongScoreTest, AnEchoChannelRepeatsTheLeadLaterQuieterAndElsewhere) {
    int echoes = 0, notes = 0;
    // The bound keeps the echo's cell inside the song: the largest step + 3 is 1278, which is
    // position 19 row 63.
    for (int step = 0; step + 3 < 20 * 64 - 1; ++step) {
        // Converting each step by itself lets the echo cross into the next pattern: a lead note at
        // step 60 is position 0 row 61, and its echo at step 63 is position 1 row 0.
        const auto at = [](int s, int c) -> const XmCell& { return cellAt((s + 1) / 64, (s + 1) % 64, c); };
        const XmCell& lead = at(step, channel::lead);
        if (lead.note == 0 || lead.note == kNoteOff) continue;
        ++notes;
        const XmCell& echo = at(step + 3, channel::echo);
        // An echo has the same pitch three steps later, a lower volume column and a panning
        // command away from the centre, 0x80.
        if (echo.note == lead.note && echo.volume < lead.volume && echo.effect == 0x08 && echo.parameter != 0x80) ++echoes;
    }
    std::printf("%d of %d lead notes echoed\n", echoes, notes);
    EXPECT_GE(echoes, notes / 2);
}

// The pad's pitch classes at the start of every bar: the chord sounding there.
std::vector<std::set<int>> barChords() {
    std::array<int, kChannels> sounding{};
    std::vector<std::set<int>> chords;
    // 78 bars of 16 steps; the last step, 1247, is position 19 row 32.
    for (int step = 0; step < 78 * 16; ++step) {
        const int position = (step + 1) / 64, row = (step + 1) % 64;
        // Runs on every step, even though only bar starts are recorded, because a note struck in
        // mid-bar may still sound at the next bar line.
        playPadRow(sounding, position, row);
        if (step % 16 != 0) continue;
        std::set<int> chord;
        // Entries of other channels are never set and stay 0, so only the pad adds to the chord.
        // Note 1 is a C, hence the minus one: note 46 gives 45 % 12 = 9, an A.
        for (const int note : sounding)
            if (note) chord.insert((note - 1) % 12);
        chords.push_back(chord);
    }
    return chords;
}

TEST(SongScoreTest, NoFourChordProgressionFillsMoreThanThreeOfTheNineteenBlocks) {
    const std::vector<std::set<int>> chords = barChords();
    std::map<std::vector<std::set<int>>, int> progressions;
    // Blocks do not overlap. 78 bars give 19 whole blocks, and the last two bars belong to none.
    // Chords are compared as pitch classes, so another inversion does not make another
    // progression.
    for (std::size_t bar = 0; bar + 4 <= chords.size(); bar += 4)
        ++progressions[std::vector<std::set<int>>(chords.begin() + static_cast<long>(bar), chords.begin() + static_cast<long>(bar + 4))];
    int most = 0;
    for (const auto& [progression, count] : progressions) most = std::max(most, count);
    // Only printed: a progression used 3 times covers 12 of 78 bars, about 15 %.
    const double share = 4.0 * most / static_cast<double>(chords.size());
    std::printf("most common progression: %d bars of %zu (%.0f %%), %zu different\n", 4 * most, chords.size(),
                100.0 * share, progressions.size());
    EXPECT_LE(most, 3);
}

TEST(SongScoreTest, TheGrooveAndTheClimaxAreEnteredThroughTheDominant) {
    const std::vector<std::set<int>> chords = barChords();
    for (const int bar : {15, 55}) {  // before the groove and the climax
        // Pitch class 8 is G sharp, the leading note to A.
        EXPECT_TRUE(chords[static_cast<std::size_t>(bar)].count(8)) << "no G sharp in bar " << bar;
        const std::set<int>& next = chords[static_cast<std::size_t>(bar + 1)];
        // C and E without G sharp. The set holds the pad alone, so the root is not asked for here
        // and may be left to the bass.
        EXPECT_TRUE(next.count(0) && next.count(4) && !next.count(8)) << "bar " << bar + 1 << " is not A minor";
    }
}

TEST(SongScoreTest, ThePadMovesThroughInversionsAndTheBassPassesBetweenChords) {
    // The pad's notes at each bar start, and the bass notes outside the chord of their bar.
    std::array<int, kChannels> sounding{};
    // For each chord, the different sorted note lists that play it. The same pitch classes in
    // another octave or inversion add a second list.
    std::map<std::set<int>, std::set<std::vector<int>>> voicings;
    std::set<int> chord;
    int passing = 0, bassNotes = 0;
    for (int step = 0; step < 78 * 16; ++step) {
        const int position = (step + 1) / 64, row = (step + 1) % 64;
        playPadRow(sounding, position, row);
        // The chord is renewed before the bass cell of the same step is read, so a bass note on
        // the bar line is judged by the new chord. It then stands for the whole bar, even if the
        // pad moves within it.
        if (step % 16 == 0) {
            std::vector<int> notes;
            chord.clear();
            for (const int note : sounding)
                if (note) notes.push_back(note), chord.insert((note - 1) % 12);
            std::sort(notes.begin(), notes.end());
            voicings[chord].insert(notes);
        }
        const XmCell& bass = cellAt(position, row, channel::bass);
        if (bass.note == 0 || bass.note == kNoteOff) continue;
        ++bassNotes;
        if (!chord.count((bass.note - 1) % 12)) ++passing;
    }
    // Adds up the voicings over all chords: 10 chords need at least 13 voicings to pass.
    std::size_t voiced = 0;
    for (const auto& [pitchClasses, ways] : voicings) voiced += ways.size();
    std::printf("%zu chords in %zu voicings; %d of %d bass notes pass outside the chord\n", voicings.size(), voiced,
                passing, bassNotes);
    EXPECT_GE(voiced, voicings.size() + 3) << "the pad plays each chord in one voicing";
    EXPECT_GE(passing, 16) << "the bass stays on chord tones";
}

// Rows on which the picture changes: scene starts, credits, flashes, cuts, the blur of position 11.
std::set<std::pair<int, int>> pictureEvents() {
    // Pairs of position and row. The loops below add accents that recur over several positions;
    // {7, 1} comes up twice and the set keeps one.
    std::set<std::pair<int, int>> events = {{0, 0},  {1, 11}, {1, 39}, {2, 1},  {3, 17}, {4, 1},  {7, 1},
                                            {9, 1},  {10, 1}, {11, 0}, {12, 1}, {14, 1}, {16, 1}, {18, 1},
                                            {19, 35}};
    for (const int p : {4, 5, 6})
        for (const int r : {25, 28, 31, 57, 60, 63}) events.insert({p, r});
    for (const int p : {7, 8})
        for (const int r : {1, 15, 17, 19, 33, 35, 47, 49, 51, 63}) events.insert({p, r});
    for (const int p : {14, 15})
        for (const int r : {27, 28, 29, 30}) events.insert({p, r});
    return events;
}

TEST(SongScoreTest, CrashesMarkPictureEventsAndCutAccentsStopWithTheCuts) {
    const auto events = pictureEvents();
    int crashes = 0;
    // The check runs one way: each crash needs a picture event, but an event may pass without a
    // crash.
    forEachCell([&](int position, int row, int, const XmCell& cell) {
        if (cell.instrument != instrument::crash || cell.note == 0) return;
        ++crashes;
        EXPECT_TRUE(events.count({position, row})) << "a crash at position " << position << " row " << row
                                                   << ", where the picture does nothing";
    });
    std::printf("%d crashes\n", crashes);
    // A note-off in these rows fails as well, since the note field must be 0.
    for (int row = 11; row < 64; ++row)
        for (const int c : {channel::stabLow, channel::stabHigh})
            EXPECT_EQ(cellAt(9, row, c).note, 0) << "a cut accent at position 9 row " << row << " after the cuts stop";
}

TEST(SongScoreTest, FillsLeadIntoTheScenesThatStartMidClimaxAndNotIntoPlainPatterns) {
    const auto retriggers = [](int position) {
        int count = 0;
        // These are the first 15 steps of the pattern's last bar; its sixteenth lies on row 0 of
        // the next position and is not looked at. Only retriggered hits that carry a note count.
        for (int row = 49; row < 64; ++row) {
            const XmCell& cell = cellAt(position, row, channel::snare);
            if (cell.note != 0 && ((cell.effect == 0x0E && (cell.parameter >> 4) == 0x9) || cell.effect == 0x1B)) ++count;
        }
        return count;
    };
    // The fills stand in the patterns before positions 16 and 18, and the neighbouring patterns
    // must have none at all.
    for (const int position : {15, 17}) EXPECT_GE(retriggers(position), 2) << "no fill before position " << position + 1;
    for (const int position : {14, 16, 18}) EXPECT_EQ(retriggers(position), 0) << "a fill before position " << position + 1;
}

TEST(SongScoreTest, TheBassStaysAnOctaveClearOfTheKick) {
    // Starts at 96, the highest XM note, so that the first bass note replaces it.
    int lowest = 96;
    forEachCell([&](int, int, int c, const XmCell& cell) {
        if (c == channel::bass && cell.note != 0 && cell.note != kNoteOff) lowest = std::min(lowest, static_cast<int>(cell.note));
    });
    // Note 29 is four semitones above a C, as (29 - 1) % 12 = 4, which makes it an E.
    EXPECT_GE(lowest, 29) << "bass note " << lowest << " sits on the kick's body (below E2, 82 Hz)";
}

TEST(SongScoreTest, SamplesAreDistinctDrumsFullBandAndTheBellReleases) {
    const auto& instruments = module().instruments;
    for (std::size_t a = 0; a < instruments.size(); ++a)
        for (std::size_t b = a + 1; b < instruments.size(); ++b) {
            if (instruments[a].samples.empty() || instruments[b].samples.empty()) continue;  // lines of the credits
            // Compares the first sample of each pair of instruments, frame by frame.
            EXPECT_NE(instruments[a].samples[0].frames, instruments[b].samples[0].frames)
                << instruments[a].name << " and " << instruments[b].name << " hold the same sample data";
        }
    for (const std::uint8_t drum : {instrument::kick, instrument::snare, instrument::hat, instrument::crash}) {
        // Frames a second when the drum plays on its note, 49: the linear table's rate.
        const XmSample& sample = instruments[drum - 1u].samples[0];
        // Instruments are numbered from 1, so the list index is one less. A relative note of 29
        // with finetune 0 gives 8363 * 2^(29/12), about 44650 Hz, and passes; 28 gives about 42150
        // Hz and fails.
        const double rate = 8363.0 * std::pow(2.0, (sample.relativeNote + sample.finetune / 128.0) / 12.0);
        EXPECT_GE(rate, 44100.0) << instruments[drum - 1u].name;
        EXPECT_EQ(sample.finetune % 8, 0) << instruments[drum - 1u].name << ": libopenmpt drops finetune's low bits";
    }
    const XmEnvelope& bell = instruments[instrument::bell - 1u].volumeEnvelope;
    // Has to stop the test, because the cast below would turn a negative index into a huge one.
    ASSERT_GE(bell.sustain, 0) << "the bell is cut at once by a key off";
    // The envelope waits at the sustain point until key off, so at least one point must follow:
    // sustain 2 needs four points or more. The last one at level 0 lets the bell fade to silence.
    EXPECT_LT(static_cast<std::size_t>(bell.sustain) + 1, bell.points.size()) << "no release after the bell's sustain";
    EXPECT_EQ(bell.points.back().level, 0);
}

}  // namespace
