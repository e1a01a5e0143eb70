// The song's clock when no audio device paces it: how many samples are due,
// counted on a steady clock whose readings (seconds) the caller passes in.
#pragma once
#include <cstdint>

class QuietClock {
public:
    explicit QuietClock(int rate = 0) : rate_(rate) {}

    // From the reading `now` the count goes on from `samples`. A held clock
    // stays held, at `samples`.
    void restart(std::uint64_t samples, double now);
    // Held, the count stops at the reading `now`; let go, it goes on from
    // there, the time held not counted. Holding twice changes nothing.
    void hold(bool held, double now);
    bool held() const { return heldAt_ >= 0.0; }

    // The samples due at the reading `now`: the count at the restart and the
    // seconds since, times the rate, truncated.
    std::uint64_t due(double now) const;

private:
    int rate_;
    std::uint64_t base_ = 0;  // the count at start_
    double start_ = 0.0;      // the reading the count runs from
    double heldAt_ = -1.0;    // the reading when held, or -1
};
