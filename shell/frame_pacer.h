// Frame pacing: tells the frame loop when the next frame is due, so that the
// show never runs faster than the display can show it. Where presenting waits
// for the display's refresh (vsync in effect) nothing more is needed; where
// presents come back sooner, or nothing is presented at all (the window is
// minimised or hidden), the loop sleeps to the refresh rate.
#pragma once

class FramePacer {
public:
    // refreshHz: the display's refresh rate; 0 (unknown) counts as 60 Hz.
    explicit FramePacer(int refreshHz = 0);

    // After each pass of the frame loop, with the steady clock's reading then
    // and whether a frame was presented: the clock reading to sleep until
    // (`now` itself when no sleep is due).
    double frameDone(double now, bool presented);

    // Whether presenting was seen to wait for the refresh: presents that come
    // back sooner than three quarters of a refresh period in most frames of
    // a measured stretch mean it does not. Before the first stretch is
    // measured it is assumed, and no sleep is due.
    bool vsyncInEffect() const { return vsync_; }
    bool measured() const { return measured_; }
    // True once after each change of vsyncInEffect() or the first measurement.
    bool takeChange();
    // The mean time between presents of the last measured stretch, seconds.
    double measuredInterval() const { return measuredInterval_; }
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
    double measuredInterval_ = 0.0;
};
