// The song timeline gives the position and row the player reports at every
// frame, and refuses modules whose rows it cannot lay out.
#include <gtest/gtest.h>

#include <cstdio>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>

#include "music/song.h"
#include "music/xm_writer.h"
#include "tests/seek/seek_fixture.h"
#include "timeline/frame_times.h"

namespace {

TEST(SongTimeline, GivesThePlayersPositionAtEveryFrameOfTheShow) {
    const SongTimeline& song = showTimeline();
    ASSERT_TRUE(song.usable()) << song.problem();
    const std::vector<std::string>& lines = showHashLines();
    ASSERT_GT(lines.size(), 9000u);
    for (std::uint64_t k = 0; k < lines.size(); ++k) {
        unsigned long index = 0;
        unsigned position = 0, row = 0;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "%lu %u %u", &index, &position, &row), 3);
        const PlayStatus status = song.statusAfter(frameSampleAt(k, kShowFps, kMixRateHz));
        ASSERT_EQ(status.position, position) << "frame " << k;
        ASSERT_EQ(status.row, row) << "frame " << k;
    }
}

// At other rates the frames fall on other samples of the rows, through the
// ritardando of the last position too: libopenmpt rendering in frame-sized pieces.
TEST(SongTimeline, GivesThePlayersPositionAtOtherFrameRates) {
    const SongTimeline& song = showTimeline();
    for (const int fps : {24, 144}) {
        std::ostringstream quiet;
        openmpt::module module(moduleBytes(), quiet);
        module.set_repeat_count(-1);
        std::vector<std::int16_t> audio(2 * kMixRateHz);
        for (std::uint64_t k = 0;; ++k) {
            const PlayStatus status = song.statusAfter(frameSampleAt(k, fps, kMixRateHz));
            const auto order = static_cast<std::uint32_t>(module.get_current_order());
            const auto row = static_cast<std::uint32_t>(module.get_current_row());
            // The timeline stops at the row that ends the show; the song runs
            // its last rows quickly after it, so the player may be further on.
            if (status.position == 19 && status.row == 58) {
                EXPECT_GE(order * 64 + row, 19u * 64 + 58) << fps << " fps, frame " << k;
                break;
            }
            ASSERT_EQ(status.position, order) << fps << " fps, frame " << k;
            ASSERT_EQ(status.row, row) << fps << " fps, frame " << k;
            const std::size_t n = frameSampleAt(k + 1, fps, kMixRateHz) - frameSampleAt(k, fps, kMixRateHz);
            ASSERT_EQ(module.read_interleaved_stereo(kMixRateHz, n, audio.data()), n);
        }
    }
}

TEST(SongTimeline, RefusesModulesItCannotLayOut) {
    XmModule jumping = composeSong();
    jumping.patterns[2].at(10, 4).effect = 0x0D;  // a pattern break
    const std::vector<std::uint8_t> jumps = writeXm(jumping);
    XmModule shortSong = composeSong();
    shortSong.orders.resize(12);
    const std::vector<std::uint8_t> ends = writeXm(shortSong);
    const std::vector<char>& whole = moduleBytes();
    const std::string text = "not a module at all";
    struct Case {
        const char* what;
        const char* bytes;
        std::size_t size;
        const char* problem;
    } cases[] = {
        {"a pattern break", reinterpret_cast<const char*>(jumps.data()), jumps.size(), "changes the order"},
        {"a song that ends early", reinterpret_cast<const char*>(ends.data()), ends.size(), "ends before the show"},
        {"a cut-off file", whole.data(), 2000, "ends inside pattern"},
        {"not an XM", text.data(), text.size(), "not an XM"},
        {"nothing", nullptr, 0, "no module"},
    };
    for (const Case& c : cases) {
        const SongTimeline song = SongTimeline::fromXm(c.bytes, c.size, kMixRateHz);
        EXPECT_FALSE(song.usable()) << c.what;
        EXPECT_NE(song.problem().find(c.problem), std::string::npos) << c.what << ": " << song.problem();
    }
}

}  // namespace
