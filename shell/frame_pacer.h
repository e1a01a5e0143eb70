// Frame pacing: tells the frame loop when the next frame is due, so that the
// show never runs faster than the display can show it. Where presenting waits
// for the display's refresh (vsync in effect) nothing more is needed; where
// presents come back sooner, or keep the CPU busy all the while (a software
// OpenGL driver drawing), or nothing is presented at all (the window is
// minimised or hidden), the loop sleeps to the refresh rate.
#pragma once

// What one present cost: the wall-clock time it took and the CPU time the
// whole process spent meanwhile (a driver's helper threads included), in
// seconds. Waiting for the refresh is wall time with little CPU time.
struct PresentCost {
    double wall = 0.0;
    double cpu = 0.0;
};

class FramePacer {
public:
    // refreshHz: the display's refresh rate; 0 (unknown) counts as 60 Hz.
    // presentsCanWait: false where presenting is known never to wait for the
    // refresh; the loop is then paced from the first frame.
    explicit FramePacer(int refreshHz = 0, bool presentsCanWait = true);

    // After each pass of the frame loop, with the steady clock's reading then,
    // whether a frame was presented and what presenting it cost: the clock
    // reading to sleep until (`now` itself when no sleep is due).
    double frameDone(double now, bool presented, PresentCost cost = {});

    // Whether presenting was seen to wait for the refresh: in most frames of
    // a measured stretch the loop took at least three quarters of a refresh
    // period and the present spent most of its time idle. Before the first
    // stretch is measured it is assumed, and no sleep is due.
    bool vsyncInEffect() const { return vsync_; }
    bool measured() const { return measured_; }
    // True once after each change of vsyncInEffect() or the first measurement.
    bool takeChange();
    // The last measured stretch: the mean time between presents and the mean
    // time each present spent waiting (wall less CPU time), seconds.
    double measuredInterval() const { return measuredInterval_; }
    double measuredWait() const { return measuredWait_; }
    double period() const { return period_; }
    int refreshHz() const { return refreshHz_; }

private:
    static constexpr int kStretch = 30;  // presents measured at a time

    int refreshHz_;
    double period_;
    bool vsync_ = true;
    bool measured_ = false;
    bool changed_ = false;
    bool pacedLast_ = false;
    double resume_ = -1.0;    // when the loop went on after the last frame
    double deadline_ = 0.0;   // when the last paced frame was due
    int counted_ = 0;
    int fast_ = 0;
    double busy_ = 0.0;
    double waited_ = 0.0;
    double measuredInterval_ = 0.0;
    double measuredWait_ = 0.0;
};
