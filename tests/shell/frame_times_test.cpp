// The worst frame time and the late frames the log reports.
#include <gtest/gtest.h>

#include "shell/frame_times.h"

namespace {

TEST(FrameTimes, WorstIntervalAndFramesLaterThanOneAndAHalfRefreshes) {
    struct Case {
        int refreshHz;
        double intervals[4];
        double worst;
        long long late;
    };
    const Case cases[] = {
        {60, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, 1 / 60.0, 0},
        {60, {1 / 60.0, 0.030, 1 / 60.0, 0.100}, 0.100, 2},
        {60, {0.0249, 0.0251, 0.0, 0.0}, 0.0251, 1},       // the bound is 25 ms
        {144, {1 / 144.0, 1 / 60.0, 1 / 144.0, 1 / 144.0}, 1 / 60.0, 1},
        {0, {1 / 60.0, 0.026, 0.0, 0.0}, 0.026, 1},          // not told: taken as 60 Hz
    };
    for (const Case& c : cases) {
        FrameTimes times;
        double now = 100.0;
        times.start(now, c.refreshHz);
        for (const double interval : c.intervals) times.presented(now += interval);
        EXPECT_NEAR(times.worst(), c.worst, 1e-9) << c.refreshHz;
        EXPECT_EQ(times.late(), c.late) << c.refreshHz << " " << c.intervals[1];
    }
}

}  // namespace
