// A seek lands on exactly the frame an uninterrupted run shows there, and the
// frames after it are the run's too: the whole show's hash lines at 60 fps,
// seeks in any order in one show, preparation in between live frames, and
// another frame rate.
#include <gtest/gtest.h>

#include <optional>

#include "tests/seek/seek_fixture.h"
#include "timeline/frame_times.h"
#include "timeline/show_moment.h"

namespace {

std::uint64_t sceneStart(std::int32_t scene) {
    return firstFrameOf(*parseShowMoment("scene:" + std::to_string(scene)), showTimeline(), kShowFps);
}

// Seeks to `frame`, then composes it and `after` more: their hash lines.
std::vector<std::string> seekAndPlay(Show& show, std::uint64_t frame, int after, int fps) {
    std::vector<std::string> lines;
    const std::optional<SeekLanding> landing = show.seek(frame);
    if (!landing) return lines;
    SimulatedClock clock;
    placeClock(clock, *landing, fps);
    for (std::uint64_t k = frame; k <= frame + static_cast<std::uint64_t>(after); ++k) {
        clock.advanceTo(frameSeconds(k, fps));
        const PlayStatus status = show.seeker()->statusAt(k);
        const FrameSurface* shown = show.compose(status, clock);
        if (!shown) break;
        lines.push_back(hashLineOf(k, status, show.scene(), clock, *shown));
    }
    return lines;
}

class ShowSeek : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        show = new Show;
        show->enableSeeking(showTimeline(), kShowFps);
    }
    static void TearDownTestSuite() {
        delete show;
        show = nullptr;
    }
    static inline Show* show = nullptr;
};

// Frame 0, each scene's first frame and the middle of each scene, the frames
// where scene 3's sheet and scene 5's halving show the frame before, the last
// frame; visited back and forth in one show, each followed by three more.
TEST_F(ShowSeek, LandsOnTheWholeRunsFramesInAnyOrder) {
    const std::vector<std::string>& whole = showHashLines();
    std::vector<std::uint64_t> targets = {0, 1852, 4617, whole.size() - 1};
    for (std::int32_t scene = 1; scene <= 10; ++scene) {
        const std::uint64_t first = sceneStart(scene);
        const std::uint64_t next = scene < 10 ? sceneStart(scene + 1) : whole.size();
        targets.push_back(first);
        targets.push_back((first + next) / 2);
    }
    // Far forwards, then backwards, then forwards again in small steps.
    const std::vector<std::uint64_t> order = {8000, 20, 9000, 4617, 1852, 4620, 4619, 6000, 5999};
    targets.insert(targets.end(), order.begin(), order.end());
    for (const std::uint64_t frame : targets) {
        const std::vector<std::string> lines = seekAndPlay(*show, frame, 3, kShowFps);
        ASSERT_FALSE(lines.empty()) << "frame " << frame;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i], whole[frame + i]) << "after a seek to " << frame;
    }
}

TEST_F(ShowSeek, FindsNothingPastTheEnd) {
    const std::uint64_t end = showHashLines().size();
    EXPECT_EQ(show->seeker()->endFrame(), end);
    EXPECT_FALSE(show->seek(end).has_value());
    EXPECT_FALSE(show->seek(end * 100).has_value());
    // The show is still where the last seek left it.
    EXPECT_EQ(seekAndPlay(*show, end - 1, 0, kShowFps).front(), showHashLines().back());
}

// Preparing between live frames, from the first to the last, leaves every
// live frame as the whole run has it; the seeks from its checkpoints land
// where those before it (from the show's start) do.
TEST(ShowSeekPreparation, LeavesTheLiveFramesAlone) {
    Show show;
    show.enableSeeking(showTimeline(), kShowFps);
    const std::vector<std::string>& whole = showHashLines();
    SimulatedClock clock;
    for (std::uint64_t k = 0; k < whole.size(); ++k) {
        clock.advanceTo(frameSeconds(k, kShowFps));
        const PlayStatus status = show.seeker()->statusAt(k);
        const FrameSurface* shown = show.compose(status, clock);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(hashLineOf(k, status, show.scene(), clock, *shown), whole[k]) << "frame " << k;
        show.prepareSeeking(0.0);  // one frame of the checkpoint run each time
    }
    EXPECT_TRUE(show.seeker()->prepared());
    EXPECT_LE(show.seeker()->memoryBytes(), 32u << 20);
    // Now from the checkpoints.
    for (const std::uint64_t frame : {std::uint64_t{8000}, std::uint64_t{1852}, std::uint64_t{4617},
                                      std::uint64_t{4700}, std::uint64_t{30}, static_cast<std::uint64_t>(whole.size() - 1)}) {
        const std::vector<std::string> lines = seekAndPlay(show, frame, 2, kShowFps);
        ASSERT_FALSE(lines.empty()) << frame;
        for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], whole[frame + i]) << frame;
    }
}

// At 24 fps the seeks land on the frames of a straight run at 24 fps.
TEST(ShowSeekRate, LandsOnTheFramesOfARunAtThatRate) {
    constexpr int kFps = 24;
    std::vector<std::string> straight;
    {
        Show show;
        show.enableSeeking(showTimeline(), kFps);
        straight = seekAndPlay(show, 0, 1 << 20, kFps);  // from the start to the end
    }
    Show show;
    show.enableSeeking(showTimeline(), kFps);
    ASSERT_EQ(show.seeker()->endFrame(), straight.size());
    for (const std::uint64_t frame : {std::uint64_t{3000}, std::uint64_t{741}, std::uint64_t{1900},
                                      std::uint64_t{1850}, static_cast<std::uint64_t>(straight.size() - 1)}) {
        const std::vector<std::string> lines = seekAndPlay(show, frame, 2, kFps);
        ASSERT_FALSE(lines.empty()) << frame;
        for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], straight[frame + i]) << frame;
    }
}

}  // namespace
