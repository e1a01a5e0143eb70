// The timer on a fake source: seconds since start, restarting from each value set.
#include <gtest/gtest.h>

#include "shell/timer.h"

namespace {

double sourceNow = 0.0;
double fakeSource() { return sourceNow; }

TEST(Timer, CountsFromStartAndOnFromEachValueSet) {
    sourceNow = 500.0;
    Timer timer(fakeSource);
    EXPECT_EQ(timer.time(), 0.0);  // not started
    timer.start();
    sourceNow = 501.5;
    EXPECT_EQ(timer.time(), 1.5);
    timer.set(0.0);
    EXPECT_EQ(timer.time(), 0.0);
    sourceNow = 501.75;
    EXPECT_EQ(timer.time(), 0.25);
    timer.set(2.0);
    sourceNow = 502.75;
    EXPECT_EQ(timer.time(), 3.0);
}

TEST(Timer, SteadyClockRuns) {
    Timer timer;
    timer.start();
    const double first = timer.time();
    double later = first;
    for (int i = 0; i < 1000000 && later == first; ++i) later = timer.time();
    EXPECT_GE(first, 0.0);
    EXPECT_GT(later, first);
}

}  // namespace
