// The timer the dispatcher reads and restarts: seconds as a double, counting on
// from the last value set. The show uses the console's timer; the capture tool
// and the tests the simulated one below.
#pragma once

// Scene time runs 2.775 units per second of the clock.
inline constexpr double kSceneUnitsPerSecond = 2.775;

class SceneClock {
public:
    virtual ~SceneClock() = default;
    virtual double time() = 0;
    virtual void set(double seconds) = 0;
};

// The scene time the clock reads now: its seconds times 2.775, stored as a float.
inline float sceneTimeOf(SceneClock& clock) {
    return static_cast<float>(clock.time() * kSceneUnitsPerSecond);
}

// Show time that moves only when told: time() reads the show time given last
// minus the show time of the latest set. Nothing moves while a frame is composed.
class SimulatedClock final : public SceneClock {
public:
    void advanceTo(double seconds) { now_ = seconds; }
    double now() const { return now_; }
    double time() override { return now_ - start_; }
    void set(double seconds) override { start_ = now_ - seconds; }

private:
    double now_ = 0.0;
    double start_ = 0.0;  // show time at which the clock read 0
};
