// The longest time between two presented frames and how many came late (more
// than one and a half refresh intervals after the one before), for the log.
#pragma once

class FrameTimes {
public:
    // refreshHz: the display's; 60 when it is not told (0).
    void start(double now, int refreshHz);
    // A frame was presented at `now` (seconds, never going back).
    void presented(double now);

    double worst() const { return worst_; }          // seconds; 0 before two frames
    long long late() const { return late_; }
    double lateAfter() const { return lateAfter_; }  // seconds

private:
    double last_ = 0.0;
    bool started_ = false;
    double worst_ = 0.0;
    long long late_ = 0;
    double lateAfter_ = 1.5 / 60.0;
};
