/*
 * Times the gap since the last present or start, keeping the longest and counting late ones.
 */
#include "shell/frame_times.h"

void FrameTimes::start(double now, int refreshHz) {
    last_ = now;
    started_ = true;
    worst_ = 0.0;
    late_ = 0;
    lateAfter_ = 1.5 / (refreshHz > 0 ? refreshHz : 60);
}

void FrameTimes::presented(double now) {
    // Nothing to measure from yet, so this frame only becomes the baseline, with 25 ms as the
    // limit.
    if (!started_) {
        start(now, 0);
        return;
    }
    const double interval = now - last_;
    last_ = now;
    if (interval > worst_) worst_ = interval;
    if (interval > lateAfter_) ++late_;
}
