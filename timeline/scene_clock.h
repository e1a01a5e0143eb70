// The timer the dispatcher reads and restarts: seconds as a double, counting on
// from the last value set. The show uses the console's timer; the capture tool
// a simulated one.
#pragma once

class SceneClock {
public:
    virtual ~SceneClock() = default;
    virtual double time() = 0;
    virtual void set(double seconds) = 0;
};
