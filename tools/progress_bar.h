// A one-line progress bar on stderr: frames done of the expected total, frames
// per second and time left. Silent unless stderr is a terminal.
#pragma once
#include <chrono>
#include <cstdint>

class ProgressBar {
public:
    // `expected` is the number of frames the show should take (0: unknown).
    ProgressBar(bool wanted, std::uint64_t expected);
    void update(std::uint64_t done);
    // Ends the line.
    void finish(std::uint64_t done);

private:
    void draw(std::uint64_t done);

    bool shown_;
    std::uint64_t expected_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};
