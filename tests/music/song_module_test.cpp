// The composed module as data and as two players load it: its shape, its
// determinism, clean sample loops, and no commands that would move the song
// position anywhere but forward.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>
#include <xmp.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "music/instruments.h"
#include "music/song.h"
#include "music/xm_writer.h"
#include "rendered_song.h"

namespace {

// These tests look at one song in three forms: the XmModule in memory, the bytes written from it,
// and what libopenmpt and libxmp make of those bytes. Most take the song from renderedSong(), so
// the first to run pays for the render and the rest reuse it. The position times 64 plus the row
// serves as a clock, which is why pattern length and position commands are tested here as well as
// sound.
constexpr int kShowEnd = 19 * 64 + 58;  // the show stops when the song reaches position 19 row 58

// Composing twice in one process exposes state or randomness carried from one call to the next.
// Comparing with the file then ties the library linked here to the program that wrote the built
// module.
TEST(SongModuleTest, ComposingTwiceGivesTheSameBytesAsTheBuiltFile) {
    const std::vector<std::uint8_t> first = writeXm(composeSong());
    EXPECT_EQ(first, writeXm(composeSong()));
    std::ifstream built(TARN_BUILT_MODULE, std::ios::binary);
    // Stops here when the file is absent, so that this is not reported as a difference in bytes.
    ASSERT_TRUE(built) << "the build writes " << TARN_BUILT_MODULE;
    // The empty braces make the end-of-stream iterator. Stream buffer iterators hand over raw
    // bytes and skip no whitespace.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(built)), {});
    EXPECT_EQ(file, first) << "the composer program and the composer library disagree";
}

TEST(SongModuleTest, LibopenmptSeesTwentyOrdersOfSixtyFourRows) {
    const RenderedSong& song = renderedSong();
    openmpt::module player(song.file);
    EXPECT_GE(player.get_num_orders(), 20);
    EXPECT_GE(player.get_num_channels(), 8);
    EXPECT_GE(player.get_num_instruments(), 8);
    // Covers every order the player reports, since one pattern of another length would break
    // position * 64 + row.
    for (int order = 0; order < player.get_num_orders(); ++order)
        EXPECT_EQ(player.get_pattern_num_rows(player.get_order_pattern(order)), 64) << "order " << order;
    // The XM header keeps the restart position in two bytes, low byte first.
    EXPECT_EQ(song.file[66] | (song.file[67] << 8), 0) << "restart position";
}

struct XmpContext {
    xmp_context context = xmp_create_context();
    // A failed ASSERT returns from the test early, and the destructor still frees the context
    // then.
    ~XmpContext() { xmp_free_context(context); }
};

TEST(SongModuleTest, LibxmpLoadsItAndReachesTheShowsEndWhenLibopenmptDoes) {
    const RenderedSong& song = renderedSong();
    XmpContext xmp;
    ASSERT_EQ(xmp_load_module_from_memory(xmp.context, song.file.data(), static_cast<long>(song.file.size())), 0);
    xmp_module_info info{};
    xmp_get_module_info(xmp.context, &info);
    EXPECT_GE(info.mod->len, 20);
    EXPECT_GE(info.mod->chn, 8);
    EXPECT_GE(info.mod->ins, 8);
    // xxo turns an order into a pattern number, and xxp turns that number into the pattern.
    for (int order = 0; order < info.mod->len; ++order)
        EXPECT_EQ(info.mod->xxp[info.mod->xxo[order]]->rows, 64) << "order " << order;

    ASSERT_EQ(xmp_start_player(xmp.context, RenderedSong::kRate, 0), 0);
    // Stays at -1 if the end is never reached, which makes the timing check below fail.
    double seconds = -1.0;
    double peak = 0.0;
    xmp_frame_info frame{};
    while (xmp_play_frame(xmp.context) == 0) {
        xmp_get_frame_info(xmp.context, &frame);
        // libxmp starts the module again by itself, so without this exit a song that never reached
        // the end row would play on for ever.
        if (frame.loop_count > 0) break;
        const auto* pcm = static_cast<const std::int16_t*>(frame.buffer);
        // buffer_size counts bytes and each sample takes two. Format flags of 0 at the start ask
        // for signed 16-bit stereo.
        for (int i = 0; i < frame.buffer_size / 2; ++i) peak = std::max(peak, std::abs(pcm[i]) / 32768.0);
        if (frame.pos * 64 + frame.row >= kShowEnd) {
            seconds = frame.time / 1000.0;
            break;
        }
    }
    xmp_end_player(xmp.context);
    xmp_release_module(xmp.context);
    const double expected = song.secondsUntil(kShowEnd);
    EXPECT_NEAR(seconds, expected, 0.12) << "libxmp and libopenmpt disagree on the song's timing";
    EXPECT_GT(peak, 0.05) << "libxmp plays it nearly silent";
}

TEST(SongModuleTest, EverySectionOpensWithACrashOnTheRowItsSceneStarts) {
    const XmModule& module = renderedSong().module;
    // Searches all channels, so a crash may move to another channel without failing. An instrument
    // number without a note does not count.
    const auto crashAt = [&](int position, int row) {
        const XmPattern& pattern = module.patterns[module.orders[static_cast<std::size_t>(position)]];
        for (int c = 0; c < module.channels; ++c)
            if (pattern.at(row, c).instrument == instrument::crash && pattern.at(row, c).note != 0) return true;
        return false;
    };
    // Pairs of position and row. Every row must be at least 1, because the check below also reads
    // the row before it.
    const int starts[][2] = {{3, 17}, {4, 1}, {7, 1}, {10, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {19, 35}};
    for (const auto& [position, row] : starts) {
        EXPECT_TRUE(crashAt(position, row)) << "position " << position << " row " << row;
        EXPECT_FALSE(crashAt(position, row - 1)) << "a crash one row early at position " << position;
    }
}

TEST(SongModuleTest, HasNoCommandThatJumpsBreaksOrLoopsTheSongPosition) {
    const XmModule& module = renderedSong().module;
    // Goes through the stored patterns and not the orders, so a pattern that no order plays is
    // held to the same rule.
    for (std::size_t p = 0; p < module.patterns.size(); ++p)
        for (int row = 0; row < module.patterns[p].rows; ++row)
            for (int c = 0; c < module.channels; ++c) {
                const XmCell& cell = module.patterns[p].at(row, c);
                const bool jump = cell.effect == 0x0B || cell.effect == 0x0D;
                // For extended commands the high half of the parameter picks the command: 0x62 is
                // a pattern loop of 2 and 0xE2 a pattern delay of 2.
                const bool loopOrDelay = cell.effect == 0x0E && ((cell.parameter >> 4) == 0x6 || (cell.parameter >> 4) == 0xE);
                EXPECT_FALSE(jump || loopOrDelay) << "pattern " << p << " row " << row << " channel " << c;
            }
}

TEST(SongModuleTest, SamplesJoinSmoothlyAtTheirLoopsAndEndsOfOneShots) {
    for (const XmInstrument& instrument : renderedSong().module.instruments) {
        if (instrument.samples.empty()) continue;  // a line of the credits
        for (const XmSample& sample : instrument.samples) {
            const auto& f = sample.frames;
            // The length also guarantees that the neighbours read around the loop seam exist.
            ASSERT_GT(f.size(), 1000u) << instrument.name;
            if (sample.loopLength > 0) {
                // Across the seam the wave must bend no more sharply than anywhere inside the loop.
                const std::size_t start = sample.loopStart;
                const std::size_t end = start + sample.loopLength;
                // The second difference is zero on a straight line and large at a corner: 10, 20,
                // 30 gives 0, while 10, 20, 10 gives 20.
                const auto bend = [&](std::size_t a, std::size_t b, std::size_t c) {
                    return std::abs(f[a] - 2 * f[b] + f[c]);
                };
                int largestBend = 0;
                for (std::size_t i = start + 1; i + 1 < end; ++i) largestBend = std::max(largestBend, bend(i - 1, i, i + 1));
                // Playback goes from end - 1 back to start, so two triples straddle the seam, one
                // centred on each side of it.
                EXPECT_LE(bend(end - 2, end - 1, start), largestBend) << instrument.name << ": the loop seam clicks";
                EXPECT_LE(bend(end - 1, start, start + 1), largestBend) << instrument.name << ": the loop seam clicks";
                // Frames after the loop would never be heard.
                EXPECT_EQ(end, f.size()) << instrument.name;
            } else {
                // A one-shot that ends far from zero would step to silence and click.
                EXPECT_LE(std::abs(f.back()), 64) << instrument.name << " stops short of silence";
            }
        }
    }
}

}  // namespace
