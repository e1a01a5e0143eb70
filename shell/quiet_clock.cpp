/*
 * Computes the samples due from a base count, a start and any hold reading.
 */
#include "shell/quiet_clock.h"

#include <algorithm>

void QuietClock::restart(std::uint64_t samples, double now) {
    base_ = samples;
    start_ = now;
    if (held()) heldAt_ = now;
}

void QuietClock::hold(bool held, double now) {
    if (held == this->held()) return;
    if (held) {
        heldAt_ = now;
    } else {
        // Started at 10, held from 12 to 15: the start becomes 13, keeping 2 seconds counted.
        start_ += now - heldAt_;
        heldAt_ = -1.0;
    }
}

std::uint64_t QuietClock::due(double now) const {
    const double elapsed = (held() ? heldAt_ : now) - start_;
    return base_ + static_cast<std::uint64_t>(std::max(0.0, elapsed) * rate_);
}
