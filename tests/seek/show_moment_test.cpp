// The moment forms tarn --start and tarn-capture --from/--to read, and the
// frames they name.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/seek/seek_fixture.h"
#include "timeline/show_moment.h"

namespace {

using Kind = ShowMoment::Kind;

// The kind decides which fields are compared, so those a kind does not use go unchecked. The
// refused rows cover signs, exponents, hex, a leading space, a point without digits on both sides,
// 60 seconds after a colon and scenes outside 1 to 10.
TEST(ShowMoment, ReadsTheFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool valid;
        // The defaults from here on let a refused row give just its text and false.
        Kind kind = Kind::Seconds;
        double seconds = 0.0;
        std::uint32_t position = 0, row = 0;
        std::int32_t scene = 0;
    } cases[] = {
        {"16:20", true, Kind::SongPosition, 0, 16, 20, 0},
        {"0:0", true, Kind::SongPosition, 0, 0, 0, 0},
        {"1:23", true, Kind::SongPosition, 0, 1, 23, 0},  // a position, not a time
        {"83.5", true, Kind::Seconds, 83.5, 0, 0, 0},
        {"83", true, Kind::Seconds, 83.0, 0, 0, 0},
        {"1:23.5", true, Kind::Seconds, 83.5, 0, 0, 0},
        {"0:0.1", true, Kind::Seconds, 0.1, 0, 0, 0},
        {"scene:8", true, Kind::SceneStart, 0, 0, 0, 8},
        {"scene:10", true, Kind::SceneStart, 0, 0, 0, 10},
        {"scene:0", false}, {"scene:11", false}, {"scene:", false}, {"scene:+3", false},
        {"", false}, {"-5", false}, {"+5", false}, {"1e3", false}, {"5.", false}, {".5", false},
        {"1.2.3", false}, {"1:60.0", false}, {"1:-2", false}, {"x:1", false}, {"1:2:3", false},
        {"3600.5", false}, {"256:0", false}, {"0x3c", false}, {"nan", false}, {" 5", false},
    };
    for (const Case& c : cases) {
        const std::optional<ShowMoment> moment = parseShowMoment(c.text);
        ASSERT_EQ(moment.has_value(), c.valid) << '"' << c.text << '"';
        // A refused text leaves the optional empty, and reading through it below would be
        // undefined.
        if (!c.valid) continue;
        EXPECT_EQ(moment->kind, c.kind) << c.text;
        if (c.kind == Kind::Seconds) {
            // Compared exactly: "1:23.5" is 60 + 23.5 = 83.5, which a double holds without
            // rounding, and "0:0.1" must give the same double as the literal 0.1.
            EXPECT_EQ(moment->seconds, c.seconds) << c.text;
        }
        if (c.kind == Kind::SongPosition) {
            EXPECT_EQ(moment->position, c.position) << c.text;
            EXPECT_EQ(moment->row, c.row) << c.text;
        }
        if (c.kind == Kind::SceneStart) {
            EXPECT_EQ(moment->scene, c.scene) << c.text;
        }
    }
}

// Each scene's start is the first frame of the whole run that shows it; a
// position the first frame whose row has reached it; a time the first frame
// not before it.
TEST(ShowMoment, NamesTheFramesOfTheWholeRun) {
    const std::vector<std::string>& lines = showHashLines();
    // Eleven slots, so that scenes 1 to 10 index directly.
    std::vector<std::uint64_t> firsts(11, 0);
    // No scene that can be named is 0, so a run opening in scene 1 records frame 0 as a change.
    std::int32_t last = 0;
    for (std::uint64_t k = 0; k < lines.size(); ++k) {
        unsigned long index;
        unsigned position, row;
        int scene;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "%lu %u %u %d", &index, &position, &row, &scene), 4);
        // A scene that came back later would overwrite its earlier entry, so this relies on each
        // scene running in one stretch.
        if (scene != last) firsts[static_cast<std::size_t>(scene)] = k;
        last = scene;
    }
    for (std::int32_t scene = 1; scene <= 10; ++scene)
        EXPECT_EQ(firstFrameOf(*parseShowMoment("scene:" + std::to_string(scene)), showTimeline(), kShowFps),
                  firsts[static_cast<std::size_t>(scene)]) << "scene " << scene;
    // Scene 8 begins with the first frame that has reached row 1 of position 16, so both forms
    // must name the same frame.
    EXPECT_EQ(firstFrameOf(*parseShowMoment("16:1"), showTimeline(), kShowFps), firsts[8]);
    EXPECT_EQ(firstFrameOf(*parseShowMoment("0:0"), showTimeline(), kShowFps), 0u);
    // 83.5 * 60 is exactly frame 5010, while 83.51 * 60 = 5010.6 falls between frames and goes up
    // to 5011.
    EXPECT_EQ(firstFrameOf(*parseShowMoment("83.5"), showTimeline(), kShowFps), 5010u);
    EXPECT_EQ(firstFrameOf(*parseShowMoment("83.51"), showTimeline(), kShowFps), 5011u);
    EXPECT_EQ(firstFrameOf(*parseShowMoment("0.1"), showTimeline(), 10), 1u);  // 1 / 10 is 0.1 exactly as parsed
    EXPECT_EQ(firstFrameOf(*parseShowMoment("1:23.5"), showTimeline(), 30), 2505u);
}

}  // namespace
