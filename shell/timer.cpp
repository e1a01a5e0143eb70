// The timer reads a steady clock, so that changes of the wall clock never move
// the show.
#include "shell/timer.h"

#include <chrono>

double steadySeconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void Timer::start() {
    origin_ = source_();
    running_ = true;
}

double Timer::time() { return running_ ? base_ + (source_() - origin_) : base_; }

void Timer::set(double seconds) {
    base_ = seconds;
    origin_ = source_();
}
