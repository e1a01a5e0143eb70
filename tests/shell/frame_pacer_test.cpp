// Frame pacing on a simulated clock: presents that wait for the refresh are
// left alone; presents that come back early, presents that take as long but
// keep the CPU busy (a software OpenGL driver), frames not presented, and a
// presenter known never to wait, are all paced to the refresh rate.
#include <gtest/gtest.h>

#include "shell/frame_pacer.h"

namespace {

// Runs `frames` frames that each take `busy` seconds (drawing and
// presenting), of which the present took `present` with `presentCpu` of CPU
// time, and sleeps as the pacer says; returns the clock at the end.
struct Frame {
    double busy = 0.0;
    double present = 0.0;
    double presentCpu = 0.0;
};

double run(FramePacer& pacer, double start, int frames, Frame frame, bool presented = true) {
    double now = start;
    for (int i = 0; i < frames; ++i) {
        now += frame.busy;
        now = pacer.frameDone(now, presented, {frame.present, frame.presentCpu});
    }
    return now;
}

constexpr double kPeriod = 1.0 / 60;
// Vsync: the present waits, idle, for most of the period.
constexpr Frame kWaiting{kPeriod, kPeriod - 0.001, 0.0002};

TEST(FramePacer, PresentsThatWaitForTheRefreshAreNotPaced) {
    // A frame that draws for most of the period still waits, idle, for the rest.
    for (const Frame frame : {kWaiting, Frame{kPeriod, 0.004, 0.0003}}) {
        FramePacer pacer(60);
        const double end = run(pacer, 0.0, 120, frame);
        EXPECT_TRUE(pacer.measured());
        EXPECT_TRUE(pacer.vsyncInEffect()) << frame.present;
        EXPECT_NEAR(end, 2.0, 1e-9);  // no sleep was added
        EXPECT_NEAR(pacer.measuredWait(), frame.present - frame.presentCpu, 1e-9);
    }
}

TEST(FramePacer, PresentsThatDoNotWaitArePacedToTheRefreshRate) {
    struct Case {
        const char* what;
        int refreshHz;
        Frame frame;
        double expectedRate;
    };
    const Case cases[] = {
        {"early presents", 60, {0.001, 0.0005, 0.0005}, 60.0},
        {"early presents, rate not told", 0, {0.001, 0.0005, 0.0005}, 60.0},
        {"early presents at 144 Hz", 144, {0.001, 0.0005, 0.0005}, 144.0},
        // As long as a refresh period, but busy all the while: the interval
        // alone would be taken for vsync.
        {"software OpenGL", 60, {0.0165, 0.016, 0.0158}, 60.0},
        {"software OpenGL, slower than the refresh", 60, {0.019, 0.018, 0.0179}, 1.0 / 0.019},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.refreshHz);
        // The first frame has nothing before it to measure from.
        double now = run(pacer, 0.0, 31, c.frame);  // the measured stretch
        EXPECT_FALSE(pacer.vsyncInEffect()) << c.what;
        EXPECT_TRUE(pacer.takeChange()) << c.what;
        EXPECT_FALSE(pacer.takeChange()) << c.what;
        const double start = now;
        now = run(pacer, now, 600, c.frame);
        EXPECT_NEAR(600 / (now - start), c.expectedRate, 0.2) << c.what;
    }
}

TEST(FramePacer, APresenterThatNeverWaitsIsPacedFromTheStart) {
    FramePacer pacer(60, false);
    EXPECT_TRUE(pacer.measured());
    EXPECT_FALSE(pacer.vsyncInEffect());
    EXPECT_TRUE(pacer.takeChange()) << "said once, for the log";
    EXPECT_FALSE(pacer.takeChange());
    // Even presents that look like waiting are not taken for vsync.
    const double end = run(pacer, 0.0, 600, {0.002, 0.0015, 0.0001});
    EXPECT_NEAR(600 / end, 60.0, 0.2);
    EXPECT_FALSE(pacer.vsyncInEffect());
}

TEST(FramePacer, FramesNotPresentedArePacedEvenWithVsync) {
    FramePacer pacer(60);
    double now = run(pacer, 0.0, 60, kWaiting);
    ASSERT_TRUE(pacer.vsyncInEffect());
    const double start = now;
    now = run(pacer, now, 300, {0.0005, 0.0, 0.0}, false);  // minimised: nothing presented
    EXPECT_NEAR(300 / (now - start), 60.0, 0.2);
    EXPECT_TRUE(pacer.vsyncInEffect()) << "hidden frames are not a measurement";
}

TEST(FramePacer, ALoopThatFellBehindDoesNotHurryToCatchUp) {
    FramePacer pacer(60);
    double now = run(pacer, 0.0, 31, {0.001, 0.0005, 0.0005});
    ASSERT_FALSE(pacer.vsyncInEffect());
    now = pacer.frameDone(now + 0.5, true);  // one long stall
    const double afterStall = now;
    now = run(pacer, now, 60, {0.001, 0.0005, 0.0005});
    EXPECT_NEAR(now - afterStall, 1.0, 0.02) << "frames after the stall came faster than the refresh";
}

}  // namespace
