// The show's timer: seconds as a double since start, counting on from the
// last value set.
#pragma once
#include "timeline/scene_clock.h"

// Seconds from a steady clock; the default source of every Timer.
double steadySeconds();

class Timer final : public SceneClock {
public:
    using Source = double (*)();
    explicit Timer(Source source = steadySeconds) : source_(source) {}

    void start();
    double time() override;
    void set(double seconds) override;

private:
    Source source_;
    bool running_ = false;
    double origin_ = 0.0;  // source reading at the last start or set
    double base_ = 0.0;    // the value set then
};
