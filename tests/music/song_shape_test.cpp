// The song's shape as a listener meets it, read from the score and from both
// players' renders: a climax that is new and rises, harmony with colour and
// few full cadences, a groove that moves, a breakdown that really drops, the
// lead clear of the band, one mix in libopenmpt and libxmp, and a file that
// ends promptly and says who made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "audio_measures.h"
#include "music/instruments.h"
#include "music/parts.h"
#include "rendered_song.h"
#include "xmp_render.h"

namespace {

// The tests work on two kinds of evidence. Score tests read cells by step through cellAtStep(),
// and turn them into bar lines to compare or, with sonorities(), into the harmony that sounds at
// each step. Audio tests cut the shared libopenmpt render into orders, render chosen channels
// again with renderChannels(), or take a libxmp render of the same bytes. Most print their
// measurements on lines that begin with "figure:" before checking them, so the numbers can be read
// even when a test passes.
constexpr int kShowEnd = 19 * 64 + 58;
// Whole bars counted by the tests: 78 * 16 = 1248 steps. The show runs for 1273 steps, so the last
// 25 lie outside the bar counts, though sonorities() still covers them.
constexpr int kBars = 78;

const XmModule& module() { return renderedSong().module; }

// The cell at a step (step 0 is position 0 row 1; see music/song_grid.h).
const XmCell& cellAtStep(int step, int channel) {
    // Counts rows from the start of the song, so that the division below moves to the next order
    // by itself: step 63 is row 64, which is position 1 row 0.
    const int row = step + 1;
    const XmModule& m = module();
    return m.patterns[m.orders[static_cast<std::size_t>(row / 64)]].at(row % 64, channel);
}

// A key off has a note value of its own, so being non-zero is not enough.
bool isNote(const XmCell& cell) { return cell.note != 0 && cell.note != kNoteOff; }

// What a channel holds over one bar, with pitches reduced to pitch classes
// when `pitchClass` is set: notes, key offs and empty cells, step by step.
std::vector<int> barLine(int bar, int channel, bool pitchClass) {
    std::vector<int> line;
    for (int s = 0; s < 16; ++s) {
        const XmCell& cell = cellAtStep(16 * bar + s, channel);
        // -1 is a key off and 0 an empty cell. Pitch classes run from 1 to 12 so that a C is not
        // taken for an empty cell: notes 49 and 61 both give 1.
        line.push_back(cell.note == kNoteOff ? -1 : cell.note == 0 ? 0 : pitchClass ? 1 + (cell.note - 1) % 12 : cell.note);
        // Exact lines also take in volume and effect, three numbers a step and 48 a bar. Effect
        // 0x0E with parameter 0x93 becomes 0x0E93.
        if (!pitchClass) line.push_back(cell.volume), line.push_back(cell.effect << 8 | cell.parameter);
    }
    return line;
}

// The harmony sounding after a step has played: the pad's pitch classes and the bass's.
struct Sonority {
    std::set<int> pitchClasses;  // pad and bass
    // A pitch class from 0 to 11, or -1 before the first bass note.
    int bass = -1;

    bool operator==(const Sonority&) const = default;
    // The ordering lets vectors of sonorities serve as map keys. It has to use the same two fields
    // as ==, or unequal harmonies would fall together in the map.
    bool operator<(const Sonority& o) const {
        return pitchClasses != o.pitchClasses ? pitchClasses < o.pitchClasses : bass < o.bass;
    }
    // Tries each pitch class as the root, with a minor or major third and a fifth above it. For
    // {0, 4, 9} the root 9 works: 9 + 3 wraps to 0 and 9 + 7 to 4. The bass is in the set too, so
    // a bass note foreign to a triad makes it more than plain.
    bool plainTriad() const {
        if (pitchClasses.size() != 3) return false;
        for (const int root : pitchClasses)
            for (const int third : {3, 4})
                if (pitchClasses == std::set<int>{root, (root + third) % 12, (root + 7) % 12}) return true;
        return false;
    }
    bool dominant() const { return bass == 4 && pitchClasses.count(8); }  // E with G sharp
    // A in the bass with C and E above and no G sharp. Further notes are allowed, so a coloured A
    // minor still counts as home.
    bool tonic() const { return bass == 9 && pitchClasses.count(0) && pitchClasses.count(4) && !pitchClasses.count(8); }
};

// The sonority at every step up to the show's end.
std::vector<Sonority> sonorities() {
    std::array<int, kChannels> sounding{};
    std::vector<Sonority> out;
    // The last step, 1272, is position 19 row 57, just before the row where the show stops.
    for (int step = 0; step < kShowEnd - 1; ++step) {
        // Takes the bass and pad channels as neighbours: a channel placed between them would be
        // counted into the harmony.
        for (int c = channel::bass; c < channel::padB + 3; ++c) {
            const XmCell& cell = cellAtStep(step, c);
            if (cell.note == kNoteOff && c != channel::bass) sounding[static_cast<std::size_t>(c)] = 0;  // the ear keeps the bass
            else if (isNote(cell)) sounding[static_cast<std::size_t>(c)] = cell.note;
        }
        Sonority now;
        for (int c = channel::bass; c < channel::padB + 3; ++c)
            if (const int note = sounding[static_cast<std::size_t>(c)]) now.pitchClasses.insert((note - 1) % 12);
        if (const int bass = sounding[channel::bass]) now.bass = (bass - 1) % 12;
        out.push_back(now);
    }
    return out;
}

// The chord of a bar, as it sounds on its fourth step (after an off-beat bass has come in).
Sonority barChord(const std::vector<Sonority>& all, int bar, int half = 0) {
    // Half 0 reads the fourth step of the bar and half 1 the fourth step of its second half: bar
    // 2, half 1 is entry 32 + 8 + 3 = 43.
    return all[static_cast<std::size_t>(16 * bar + 8 * half + 3)];
}

TEST(SongShapeTest, TheClimaxVariesTheThemeInsteadOfRepeatingIt) {
    std::set<std::vector<int>> theme, distinct;
    // Bars 28 to 39 are the theme, from position 7 row 1 to position 10 row 0. Pitch classes are
    // compared, so moving a theme bar by an octave does not make it new, but another rhythm or key
    // off does.
    for (int bar = 28; bar < 40; ++bar) theme.insert(barLine(bar, channel::lead, true));
    int repeated = 0, leadBars = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        const std::vector<int> line = barLine(bar, channel::lead, true);
        // Only bars with a note count as lead bars; empty cells and key offs are 0 and -1.
        if (std::any_of(line.begin(), line.end(), [](int v) { return v > 0; })) ++leadBars, distinct.insert(line);
        // Bars 56 to 75 are the climax, from position 14 row 1 to position 19 row 0.
        if (bar >= 56 && bar < 76 && theme.count(line)) ++repeated;
    }
    std::printf("figure: climax lead bars equal to a theme bar up to octaves: %d of 20; distinct lead bars %zu of %d\n",
                repeated, distinct.size(), leadBars);
    EXPECT_EQ(repeated, 0);
}

TEST(SongShapeTest, TheHarmonyHasColourVarietyAndFewFullCadences) {
    const std::vector<Sonority> all = sonorities();
    int coloured = 0;
    for (int bar = 0; bar < kBars; ++bar) coloured += barChord(all, bar).plainTriad() ? 0 : 1;

    std::map<std::vector<Sonority>, int> blocks;
    // 19 blocks of four bars cover bars 0 to 75. Each key holds eight harmonies, two a bar, so
    // blocks that differ only in one half bar or in the bass count as different.
    for (int block = 0; block < 19; ++block) {
        std::vector<Sonority> key;
        for (int bar = 4 * block; bar < 4 * block + 4; ++bar) key.push_back(barChord(all, bar)), key.push_back(barChord(all, bar, 1));
        ++blocks[key];
    }
    int most = 0;
    for (const auto& [key, count] : blocks) most = std::max(most, count);

    int changesInBars = 0;
    // Looks at the pitch classes alone; a bass that moves to another note already in the chord is
    // no change.
    for (int bar = 0; bar < kBars; ++bar)
        if (!(barChord(all, bar).pitchClasses == barChord(all, bar, 1).pitchClasses)) ++changesInBars;

    // Full cadences: a dominant E with G sharp and E in the bass, then A
    // minor over A, the chords read every half bar (passing bass notes aside)
    // and at the last step.
    int cadences = 0;
    const Sonority* last = nullptr;
    // Reads steps 3, 11, 19 and so on. The bound reaches past the end on purpose: the final value,
    // 1275, is pulled back to the last entry, 1272, so the closing chord is always read.
    for (std::size_t step = 3; step < all.size() + 8; step += 8) {
        const Sonority& s = all[std::min(step, all.size() - 1)];
        // Silence and an unchanged harmony leave `last` alone, so a dominant held over several
        // readings still makes one cadence. Any other harmony between dominant and tonic breaks
        // it.
        if (s.pitchClasses.empty() || (last && s == *last)) continue;
        if (last && last->dominant() && s.tonic()) ++cadences;
        last = &s;
    }
    std::printf("figure: bars beyond a plain triad %d of %d; most common four-bar block %d of 19 (%zu kinds); "
                "bars with two chords %d; full V-i cadences %d\n",
                coloured, kBars, most, blocks.size(), changesInBars, cadences);
    // In whole numbers, at least three tenths of the bars: 24 of 78.
    EXPECT_GE(coloured * 10, kBars * 3);
    EXPECT_LE(most, 3);
    EXPECT_GE(changesInBars, 4);
    EXPECT_LE(cadences, 4);
    // Step 1272, the last entry in the list.
    const std::size_t closeEnd = static_cast<std::size_t>(19 * 64 + 57 - 1);
    EXPECT_TRUE(all[closeEnd].tonic()) << "the song ends away from A minor";
}

TEST(SongShapeTest, TheGrooveMovesAndTheHatsChange) {
    int drumBars = 0, floorBars = 0, longestHatRun = 0, run = 0;
    std::vector<int> previousHats;
    for (int bar = 0; bar < kBars; ++bar) {
        bool drums = false;
        // A bar counts as a drum bar if it has one kick or snare note.
        for (int s = 0; s < 16; ++s)
            drums = drums || isNote(cellAtStep(16 * bar + s, channel::kick)) || isNote(cellAtStep(16 * bar + s, channel::snare));
        if (drums) {
            ++drumBars;
            bool floor = true;
            // Four-on-the-floor needs a kick on every beat; extra kicks between the beats do not
            // change that.
            for (const int s : {0, 4, 8, 12}) floor = floor && isNote(cellAtStep(16 * bar + s, channel::kick));
            floorBars += floor ? 1 : 0;
        }
        // The exact line is used, so a new volume or effect is enough to make the hats count as
        // changed.
        const std::vector<int> hats = barLine(bar, channel::hat, false);
        const bool any = std::any_of(hats.begin(), hats.end(), [](int v) { return v != 0; });
        // The same line again adds one, a different line starts again at 1, and an empty bar gives
        // 0. Bars A, A, B and an empty one give 1, 2, 1, 0.
        run = any && hats == previousHats ? run + 1 : any ? 1 : 0;
        longestHatRun = std::max(longestHatRun, run);
        previousHats = hats;
    }
    int swungHats = 0;
    for (int step = 0; step < kShowEnd - 1; ++step) {
        const XmCell& hat = cellAtStep(step, channel::hat);
        // A note delay on a hat is what counts as swing.
        if (isNote(hat) && hat.effect == 0x0E && (hat.parameter >> 4) == 0xD) ++swungHats;
    }
    std::printf("figure: four-on-the-floor in %d of %d drum bars; longest unchanged hat line %d bars; swung hats %d\n",
                floorBars, drumBars, longestHatRun, swungHats);
    // At least a third of the drum bars must break the pattern: of 60, no more than 40 may have a
    // kick on every beat.
    EXPECT_GE(3 * (drumBars - floorBars), drumBars);
    EXPECT_LE(longestHatRun, 8);
    EXPECT_EQ(swungHats, 0) << "the hats swing while the bass and arpeggio under them are straight";
}

TEST(SongShapeTest, LeadNotesCarryAccentsAndPhrasing) {
    std::map<int, int> byVolume;
    double strong = 0, weak = 0;
    int strongCount = 0, weakCount = 0, notes = 0;
    for (int step = 0; step < kShowEnd - 1; ++step) {
        const XmCell& cell = cellAtStep(step, channel::lead);
        if (!isNote(cell)) continue;
        // The volume column stores volume 0 as 0x10 and 64 as 0x50. Each lead note needs a volume
        // of its own, because an empty column would come out as -16.
        const int volume = cell.volume - 0x10;
        ++byVolume[volume], ++notes;
        // Every fourth step is a beat.
        if (step % 4 == 0) strong += volume, ++strongCount;
        else weak += volume, ++weakCount;
    }
    int most = 0;
    for (const auto& [volume, count] : byVolume) most = std::max(most, count);
    std::printf("figure: lead notes %d, most common volume on %d; on the beat %.1f, off it %.1f\n", notes, most,
                strong / strongCount, weak / weakCount);
    // No single volume may be on more than a third of the lead notes.
    EXPECT_LE(most * 3, notes);
    EXPECT_GE(strong / strongCount - weak / weakCount, 3.0);
}

TEST(SongShapeTest, NoNoteIsStruckAtVolumeZero) {
    int silent = 0;
    // Reads the stored patterns and not the orders, so a pattern counts even if nothing plays it.
    for (const XmPattern& pattern : module().patterns)
        for (const XmCell& cell : pattern.cells) silent += isNote(cell) && cell.volume == volumeColumn(0) ? 1 : 0;
    EXPECT_EQ(silent, 0);
}

TEST(SongShapeTest, TheBreakdownIsASmallSet) {
    std::set<int> channels;
    // Only notes struck in these bars add a channel; one still ringing from before does not.
    for (int step = 40 * 16; step < 48 * 16; ++step)  // bars 40-47: position 10 row 1 to position 12 row 0
        for (int c = 0; c < module().channels; ++c)
            if (isNote(cellAtStep(step, c))) channels.insert(c);
    std::printf("figure: channels playing in orders 10-11: %zu\n", channels.size());
    EXPECT_LE(channels.size(), 7u);
}

TEST(SongShapeTest, TheFileNamesItsSongAndMakersAndEndsPromptly) {
    const XmModule& m = module();
    EXPECT_GT(m.name.size(), 4u) << "the song name";
    int comments = 0;
    // Instruments with a name but no sample are the text lines players show. Each true adds 1.
    for (const XmInstrument& instrument : m.instruments) comments += instrument.samples.empty() && !instrument.name.empty();
    EXPECT_GE(comments, 4) << "credits and comment lines in the instrument list";
    // With 20 orders there is no position 20, so the first call returns the full length and the
    // difference is the time the rows from 58 on would take. It is printed for comparison; the
    // limit applies to the audio actually played.
    const double tail = predictedSeconds(m, 20, 0) - predictedSeconds(m, 19, 58);
    const RenderedSong& song = renderedSong();
    const double played = static_cast<double>(song.frames()) / RenderedSong::kRate - song.secondsUntil(kShowEnd);
    std::printf("figure: after the show's end the module plays %.2f s (its rows say %.2f s)\n", played, tail);
    EXPECT_LE(played, 0.3);
}

// Levels, widths and spectra of each order in both players.
struct OrderFigures {
    double loudness;     // LUFS
    double correlation;  // left against right
};

// Takes frame numbers and copies both channels. The range must lie inside the audio, with first no
// greater than last.
std::vector<float> slice(const std::vector<float>& stereo, std::size_t first, std::size_t last) {
    return std::vector<float>(stereo.begin() + static_cast<long>(2 * first), stereo.begin() + static_cast<long>(2 * last));
}

std::vector<OrderFigures> openmptOrders() {
    const RenderedSong& song = renderedSong();
    std::vector<OrderFigures> out;
    for (int order = 0; order < 20; ++order) {
        const auto first = static_cast<std::size_t>(song.secondsUntil(order * 64) * RenderedSong::kRate);
        // An order ends where the next begins, so order 3 runs from 192 to 256. Order 19 stops at
        // the show's end, which keeps what follows out of its loudness.
        const auto last = static_cast<std::size_t>(song.secondsUntil(order == 19 ? kShowEnd : (order + 1) * 64) * RenderedSong::kRate);
        const std::vector<float> audio = slice(song.samples, first, last);
        out.push_back({audio::integratedLoudness(audio), audio::channelCorrelation(audio)});
    }
    return out;
}

// Averages power and not decibels, so loud orders weigh more: -10 and -20 give -12.6, not -15.
// Here `last` is included, unlike in renderChannels().
double meanLoudness(const std::vector<OrderFigures>& orders, int first, int last) {
    double power = 0.0;
    for (int o = first; o <= last; ++o) power += std::pow(10.0, orders[static_cast<std::size_t>(o)].loudness / 10.0);
    return 10.0 * std::log10(power / (last - first + 1));
}

TEST(SongShapeTest, TheBreakdownDropsAndTheClimaxRisesToTheSongsPeak) {
    const std::vector<OrderFigures> orders = openmptOrders();
    for (int o = 0; o < 20; ++o) std::printf("figure: order %d: %.1f LUFS, correlation %.2f\n", o, orders[o].loudness, orders[o].correlation);
    const double theme = meanLoudness(orders, 7, 9), breakdown = meanLoudness(orders, 10, 11);
    int peak = 0;
    // On a tie the earlier order stays the peak.
    for (int o = 0; o < 20; ++o) peak = orders[o].loudness > orders[peak].loudness ? o : peak;
    const double rise = orders[peak].loudness - orders[14].loudness;
    std::printf("figure: breakdown %.1f LU under the theme; loudest order %d, %.1f LU above order 14\n", theme - breakdown,
                peak, rise);
    EXPECT_GE(theme - breakdown, 6.0);
    // The loudest order has to be 15 to 18, after the climax has begun at 14 and before the ending
    // at 19, and at least 2 LU above where the climax starts.
    EXPECT_GE(peak, 15);
    EXPECT_LE(peak, 18);
    EXPECT_GE(rise, 2.0);
}

// The tiny addend turns silence into -300 dB instead of minus infinity. Energies may go in as well
// as means, since a common scale cancels when two results are subtracted.
double decibels(double meanSquare) { return 10.0 * std::log10(meanSquare + 1e-30); }

TEST(SongShapeTest, TheLowMidsLeaveRoomAndTheLeadStandsOutInItsBand) {
    const XmModule& m = module();
    // Keeps every channel, so this is the full mix of orders 14 to 18.
    const auto climax = renderChannels(m, 14, 19, [](int) { return true; });
    const double lowMids = decibels(audio::bandEnergy(climax, 250.0, 500.0)) - decibels(audio::bandEnergy(climax, 500.0, 1000.0));
    std::printf("figure: climax 250-500 Hz %.1f dB against 500-1000 Hz\n", lowMids);
    EXPECT_LE(lowMids, 2.0);
    for (const auto& [first, last, what] : {std::tuple{7, 10, "theme"}, std::tuple{14, 19, "climax"}}) {
        // Lead and band are rendered apart from the same orders. Both keep the tempo commands and
        // so last equally long, which makes their energies comparable; 3 dB means about twice the
        // energy.
        const auto lead = renderChannels(m, first, last, [](int c) { return c == channel::lead; });
        const auto rest = renderChannels(m, first, last, [](int c) { return c != channel::lead; });
        const double margin = decibels(audio::bandEnergy(lead, 500.0, 2000.0)) - decibels(audio::bandEnergy(rest, 500.0, 2000.0));
        std::printf("figure: %s, 500-2000 Hz: lead %.1f dB above the rest\n", what, margin);
        EXPECT_GE(margin, 3.0) << what;
    }
}

TEST(SongShapeTest, LibxmpPlaysTheSameMixAsLibopenmpt) {
    const XmpRender xmp = renderWithLibxmp(renderedSong().file, kShowEnd);
    // Stops before slicing, which would otherwise reach into an empty vector.
    ASSERT_FALSE(xmp.samples.empty()) << "libxmp cannot load the module";
    const std::vector<OrderFigures> openmpt = openmptOrders();
    std::vector<OrderFigures> other;
    for (int order = 0; order < 20; ++order) {
        const std::vector<float> audio = slice(xmp.samples, xmp.frameOf(order * 64), xmp.frameOf((order + 1) * 64));
        other.push_back({audio::integratedLoudness(audio), audio::channelCorrelation(audio)});
    }
    double offset = 0.0;
    // The average difference over all orders is taken as the gain between the players. If libxmp
    // is 3.0 LU louder in one order and 2.4 on average, that order is judged at 0.6.
    for (int o = 0; o < 20; ++o) offset += (other[o].loudness - openmpt[o].loudness) / 20.0;  // the players' gains differ
    double worstLevel = 0.0, worstWidth = 0.0;
    for (int o = 0; o < 20; ++o) {
        const double level = other[o].loudness - openmpt[o].loudness - offset;
        // Needs no offset, because a gain common to both channels does not change their
        // correlation.
        const double width = other[o].correlation - openmpt[o].correlation;
        std::printf("figure: libxmp order %d: %+.2f LU, correlation %.2f (libopenmpt %.2f)\n", o, level,
                    other[o].correlation, openmpt[o].correlation);
        EXPECT_LE(std::fabs(level), 1.0) << "order " << o;
        EXPECT_LE(std::fabs(width), 0.15) << "order " << o;
        worstLevel = std::max(worstLevel, std::fabs(level));
        worstWidth = std::max(worstWidth, std::fabs(width));
    }
    std::printf("figure: libxmp against libopenmpt: %+.1f LU overall, orders within %.2f LU, correlations within %.2f\n",
                offset, worstLevel, worstWidth);
}

}  // namespace
