// Frame pacing on a simulated clock: presents that wait for the refresh are
// left alone; presents that come back early, and frames not presented, are
// paced to the refresh rate.
#include <gtest/gtest.h>

#include "shell/frame_pacer.h"

namespace {

// Runs `frames` frames that each take `busy` seconds (drawing and presenting)
// and sleeps as the pacer says; returns the clock at the end.
double run(FramePacer& pacer, double start, int frames, double busy, bool presented) {
    double now = start;
    for (int i = 0; i < frames; ++i) {
        now += busy;
        now = pacer.frameDone(now, presented);
    }
    return now;
}

TEST(FramePacer, PresentsThatWaitForTheRefreshAreNotPaced) {
    FramePacer pacer(60);
    const double end = run(pacer, 0.0, 120, 1.0 / 60, true);
    EXPECT_TRUE(pacer.measured());
    EXPECT_TRUE(pacer.vsyncInEffect());
    EXPECT_NEAR(end, 2.0, 1e-9);  // no sleep was added
}

TEST(FramePacer, EarlyPresentsArePacedToTheRefreshRate) {
    struct Case {
        int refreshHz;
        double expectedRate;
    };
    for (const Case c : {Case{60, 60.0}, Case{0, 60.0}, Case{144, 144.0}}) {
        FramePacer pacer(c.refreshHz);
        // The first frame has nothing before it to measure from.
        double now = run(pacer, 0.0, 31, 0.001, true);  // the measured stretch
        EXPECT_FALSE(pacer.vsyncInEffect());
        EXPECT_TRUE(pacer.takeChange());
        EXPECT_FALSE(pacer.takeChange());
        const double start = now;
        now = run(pacer, now, 600, 0.002, true);
        EXPECT_NEAR(600 / (now - start), c.expectedRate, 0.2) << c.refreshHz;
    }
}

TEST(FramePacer, FramesNotPresentedArePacedEvenWithVsync) {
    FramePacer pacer(60);
    double now = run(pacer, 0.0, 60, 1.0 / 60, true);
    ASSERT_TRUE(pacer.vsyncInEffect());
    const double start = now;
    now = run(pacer, now, 300, 0.0005, false);  // minimised: nothing presented
    EXPECT_NEAR(300 / (now - start), 60.0, 0.2);
    EXPECT_TRUE(pacer.vsyncInEffect()) << "hidden frames are not a measurement";
}

TEST(FramePacer, ALoopThatFellBehindDoesNotHurryToCatchUp) {
    FramePacer pacer(60);
    double now = run(pacer, 0.0, 31, 0.001, true);
    ASSERT_FALSE(pacer.vsyncInEffect());
    now = pacer.frameDone(now + 0.5, true);  // one long stall
    const double afterStall = now;
    now = run(pacer, now, 60, 0.001, true);
    EXPECT_NEAR(now - afterStall, 1.0, 0.02) << "frames after the stall came faster than the refresh";
}

}  // namespace
