// The rendered song against the show: its timing at the end, its level, the
// loudness of every scene's stretch, and the accents on the rows the
// pictures react to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "rendered_song.h"

namespace {

// Measures the rendered song's samples and reported row times against the moments the show depends
// on. A place in the song is one running row number, position * 64 + row, and secondsUntil turns
// that number into seconds from the start. frameAt turns the seconds into a frame index, and the
// level and onset helpers read the stretch between two such indices. The tests work on what
// renderedSong() returns and change nothing in it, so they can run in any order.
constexpr int rowTime(int position, int row) { return position * 64 + row; }
// 19 * 64 + 58 = 1274 in running rows; the timing test, the row-order test and the last scene's
// stretch all end here.
constexpr int kShowEnd = rowTime(19, 58);

// The cast cuts off the fraction, so a stretch ending at one time and the next starting at the
// same time share the boundary index and neither overlap nor leave a gap.
std::size_t frameAt(double seconds) { return static_cast<std::size_t>(seconds * RenderedSong::kRate); }

// Mean power over both channels, hence the 2 in the divisor. The stretch must span at least one
// frame with to after from, because the unsigned frame count is divided by.
double rmsDecibels(const RenderedSong& song, double from, double to) {
    const std::size_t first = frameAt(from);
    const std::size_t last = frameAt(to);
    const double mean = song.energy(first, last) / (2.0 * static_cast<double>(last - first));
    // The small addend keeps log10 away from zero: complete silence comes out as -300 dB, which
    // still compares as a number, where minus infinity would spoil the means taken later.
    return 10.0 * std::log10(mean + 1e-30);
}

TEST(SongRenderTest, ReachesTheShowsEndWhenTheTempoCommandsSay) {
    const RenderedSong& song = renderedSong();
    const double predicted = predictedSeconds(song.module, 19, 58);
    // The predicted length of row 57 alone, used as the tolerance, so the measured end may be off
    // by one row as long as the slowed tempo makes it there.
    const double oneRow = predictedSeconds(song.module, 19, 58) - predictedSeconds(song.module, 19, 57);
    const double measured = song.secondsUntil(kShowEnd);
    // Stops the test here, since the comparisons below would mean nothing without a time for the
    // end.
    ASSERT_GT(measured, 0.0) << "the player never reported position 19 row 58";
    EXPECT_NEAR(measured, predicted, oneRow);
    // 19 * 64 = 1216 rows at 0.12 s give 145.92 s; the tight tolerance means that a tempo command
    // anywhere before position 19 that shifts the total fails this line.
    EXPECT_NEAR(predictedSeconds(song.module, 19, 0), 19 * 64 * 0.12, 1e-9) << "the body runs at 0.12 s a row";

    // From the start of row 56 to the start of row 58, so two whole rows. At the body's 0.12 s a
    // row they would last only 0.24 s, so the tempo has to drop before them.
    const double closingRows = song.secondsUntil(kShowEnd) - song.secondsUntil(rowTime(19, 56));
    EXPECT_GE(closingRows, 1.9) << "the closing fade needs rows 56 and 57 to last 1.9 s";
    std::printf("position 19 row 58 at %.3f s (predicted %.3f s); rows 56-57 last %.3f s\n", measured, predicted,
                closingRows);
}

TEST(SongRenderTest, ReportsEveryRowOnceInOrderUpToTheShowsEnd) {
    const RenderedSong& song = renderedSong();
    std::int32_t expected = 0;
    for (const std::int32_t time : song.songTime) {
        // Whatever the player reports after the end is outside the show and is not checked.
        if (time > kShowEnd) break;
        // The same row may be reported many times in succession; only a change of row is judged.
        if (time == expected) continue;
        // The running number makes a pattern change an ordinary step: position 0 row 63 is 63 and
        // position 1 row 0 is 64. A skipped, repeated or backward jump breaks the +1, and the
        // assertion ends the test at the first one.
        ASSERT_EQ(time, expected + 1) << "the position went from " << expected << " to " << time;
        expected = time;
    }
    // Catches a song that stops early, which the loop alone would accept.
    EXPECT_EQ(expected, kShowEnd);
}

TEST(SongRenderTest, StaysBelowFullScale) {
    constexpr float kOneDecibelBelowFullScale = 0.891f;  // headroom for players that mix a little hotter
    float peak = 0.0f;
    // The absolute value lets a negative swing set the peak as well as a positive one.
    for (const float v : renderedSong().samples) peak = std::max(peak, std::fabs(v));
    std::printf("peak %.3f (%.1f dBFS)\n", peak, 20.0 * std::log10(peak));
    EXPECT_LT(peak, kOneDecibelBelowFullScale);
    // 0.3 is about -10.5 dBFS, so the peak has to land in a window of roughly 9.5 dB below the
    // upper limit.
    EXPECT_GT(peak, 0.3f) << "too quiet to be heard over the room";
}

// RMS level in dB of each scene's stretch of music, scene 1 first.
std::vector<double> sceneLevels(const RenderedSong& song) {
    // Eleven boundaries enclose ten scenes, with the show's end closing the last. Scene 2, for
    // example, runs from 3 * 64 + 17 = 209 to 4 * 64 + 1 = 257, which is 48 rows. The boundaries
    // must rise strictly, or rmsDecibels gets an empty stretch.
    const std::vector<int> sceneStarts = {rowTime(0, 0),  rowTime(3, 17), rowTime(4, 1),  rowTime(7, 1),
                                          rowTime(10, 1), rowTime(12, 1), rowTime(14, 1), rowTime(16, 1),
                                          rowTime(18, 1), rowTime(19, 35), kShowEnd};
    std::vector<double> level;
    for (std::size_t s = 0; s + 1 < sceneStarts.size(); ++s)
        level.push_back(rmsDecibels(song, song.secondsUntil(sceneStarts[s]), song.secondsUntil(sceneStarts[s + 1])));
    // Index s holds scene s + 1; both tests that use the result rely on this shift.
    return level;
}

TEST(SongRenderTest, EveryScenesStretchIsAudibleAndTheClimaxIsLoudest) {
    const std::vector<double> level = sceneLevels(renderedSong());
    for (std::size_t s = 0; s < level.size(); ++s) {
        EXPECT_GT(level[s], -35.0) << "scene " << s + 1 << "'s music is near silent";
        std::printf("scene %zu: %.1f dB RMS\n", s + 1, level[s]);
    }
    // Indices 6 to 8 are scenes 7 to 9. Taking the quietest of them makes the loop below demand
    // that each climax scene beats each scene outside the climax.
    const double climax = std::min({level[6], level[7], level[8]});
    for (const std::size_t s : {0, 1, 2, 3, 4, 5, 9})
        EXPECT_GT(climax, level[s]) << "scene " << s + 1 << " is as loud as the quietest climax scene";
    // Stricter than the loop for scene 1 alone: the opening has to lie more than 3 dB under even
    // the quietest climax scene.
    EXPECT_GT(climax, level[0] + 3.0) << "no build-up from the opening to the climax";
}

// The dynamic arc, as differences between the mean levels (in dB) of groups
// of scenes: a soft opening, a middle that drops back, a climax that stands
// well above the body and a close that settles.
TEST(SongRenderTest, TheLevelsBuildDipInTheMiddleAndSettleAtTheClose) {
    struct Step {
        const char* what;
        std::vector<int> quieter;  // scene numbers, 1..10
        std::vector<int> louder;
        double decibels;           // at least this far apart
    };
    const std::vector<Step> arc = {
        {"the opening builds up to the climax", {1}, {7, 8, 9}, 6.0},
        {"the opening starts below the burst", {1}, {2}, 2.0},
        {"the quiet middle drops below the theme before it", {5}, {4}, 2.5},
        {"the quiet middle drops below the lift after it", {5}, {6}, 2.5},
        {"the climax stands above the body of the song", {3, 4, 5, 6}, {7, 8, 9}, 3.0},
        {"the close settles below the climax", {10}, {7, 8, 9}, 3.0},
    };
    const std::vector<double> level = sceneLevels(renderedSong());
    // Averages the decibel values themselves, not the energies, so a short scene weighs as much as
    // a long one. Scene numbers start at 1, so scene 10 reads level[9].
    const auto mean = [&](const std::vector<int>& scenes) {
        double sum = 0.0;
        for (const int s : scenes) sum += level[static_cast<std::size_t>(s - 1)];
        return sum / static_cast<double>(scenes.size());
    };
    for (const Step& step : arc) EXPECT_GE(mean(step.louder) - mean(step.quieter), step.decibels) << step.what;
}

// Onset strength of each row of a pattern: the energy of the sample-to-sample
// change (transients and brightness) over the first half of the row.
std::vector<double> rowOnsets(const RenderedSong& song, int position) {
    std::vector<double> onsets;
    for (int row = 0; row < 64; ++row) {
        const std::size_t first = frameAt(song.secondsUntil(rowTime(position, row)));
        // Adding 1 after rowTime also works for row 63, where it gives row 0 of the next position.
        const std::size_t last = frameAt(song.secondsUntil(rowTime(position, row) + 1));
        // Only the first half counts, so a note that enters late in the row cannot pass for an
        // accent on it.
        const std::size_t half = first + (last - first) / 2;
        double sum = 0.0;
        // Each frame is compared with the one before it, so the very first frame of the song has
        // to be left out.
        for (std::size_t i = std::max<std::size_t>(first, 1); i < half; ++i)
            for (int c = 0; c < 2; ++c) {
                // Samples are interleaved, two per frame, so the previous value of the same
                // channel lies two entries back. A held level adds nothing, while a sharp attack
                // or a bright sound adds much.
                const double d = song.samples[2 * i + c] - song.samples[2 * (i - 1) + c];
                sum += d * d;
            }
        onsets.push_back(sum);
    }
    return onsets;
}

TEST(SongRenderTest, AccentsFallOnTheRowsThePicturesReactTo) {
    struct Accents {
        const char* what;
        std::vector<int> positions;
        std::vector<int> rows;
    };
    // Position 5 stands in two entries, and its row 28 is tested in both, because two picture
    // effects share it.
    const std::vector<Accents> table = {
        {"credits", {1}, {11, 39}},
        {"last credit", {2}, {1}},
        {"grid flashes", {4, 5, 6}, {25, 28, 31, 57, 60, 63}},
        {"discs", {5}, {28, 32, 36, 40}},
        {"tunnel cuts", {7, 8}, {1, 15, 17, 19, 33, 35, 47, 49, 51, 63}},
        {"last tunnel cut", {9}, {1}},
        {"blur of the greetings", {11}, {0}},
        {"four short cuts", {14, 15}, {27, 28, 29, 30}},
    };
    const RenderedSong& song = renderedSong();
    for (const Accents& accents : table)
        for (const int position : accents.positions) {
            std::vector<double> onsets = rowOnsets(song, position);
            // nth_element reorders what it is given, so it works on a copy and onsets keeps its
            // row order for the lookup below.
            std::vector<double> sorted = onsets;
            std::nth_element(sorted.begin(), sorted.begin() + 32, sorted.end());
            // The upper of the two middle values of 64. At least 33 rows are at or below it, so an
            // accent that passes is among the 31 strongest rows of its own pattern; no absolute
            // strength is asked for.
            const double median = sorted[32];
            for (const int row : accents.rows)
                EXPECT_GT(onsets[static_cast<std::size_t>(row)], median)
                    << accents.what << ": position " << position << " row " << row;
        }
}

}  // namespace
